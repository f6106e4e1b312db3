#pragma once
// A virtual X display of its own for tests that need a real window system: Xvfb started on a
// free display number (it reports the number it took), ended with the object. Without Xvfb on
// the PATH there is no display, and the tests that need one skip.
#include <string>

namespace qv::test {

class TXvfbDisplay {
public:
    // Starts Xvfb and waits (at most timeoutSeconds) until it accepts clients.
    explicit TXvfbDisplay(int timeoutSeconds = 20);
    ~TXvfbDisplay();
    TXvfbDisplay(const TXvfbDisplay&) = delete;
    TXvfbDisplay& operator=(const TXvfbDisplay&) = delete;

    bool Running() const { return !FName.empty(); }
    const std::string& Name() const { return FName; }  // ":N"
    // Why there is no display: "" while running.
    const std::string& Problem() const { return FProblem; }

    // A program found along $PATH; "" when there is none.
    static std::string FindProgram(const std::string& name);

private:
    int FPid = 0;
    std::string FName;
    std::string FProblem;
};

}  // namespace qv::test
