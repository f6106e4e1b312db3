/* The smallest Windows program: a stub that the resource-section tests write packages into. */
int main(void) { return 0; }
