/*
 * Windows entry point: passes the module instance to TWinProgram::Run and returns its result.
 */
#include <windows.h>

#include "runtime/win32/TWinProgram.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) { return qv::TWinProgram::Run(instance); }
