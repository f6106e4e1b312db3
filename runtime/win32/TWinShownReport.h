#pragma once
// The report mode, as the Linux viewer has it: with QUORVEX_REPORT_SHOWN set, the program prints
// what its window shows once it is shown, as "name: value" lines on standard output, and quits;
// error boxes become "error:" lines. With QUORVEX_COPY_TO set to a folder as well, it first
// passes the agree step and copies every icon there as the copy-to dialog would: "copy_start:"
// (the destination the dialog opens with), "question:" lines answered Yes, "error:" lines of the
// copy, and "opened:" for the folder the shell would open.
#include <string>
#include <vector>

#include "runtime/TIconCopyHost.h"

namespace qv {

class TWinMainWindow;

class TWinShownReport : public TIconCopyHost {
public:
    static bool Requested();

    // Prints the report of the shown window (and runs the copy first when asked for).
    void Print(TWinMainWindow& window);

    void CopyStarted(int) override {}
    TMessageResult ConfirmOverwrite(const std::u16string& name) override;
    void CannotReplace(const std::u16string& name, const std::string& path) override;
    void IconWritten(int, const std::string&) override {}

private:
    std::string Text(const TWinMainWindow& window) const;
    void Copy(TWinMainWindow& window, const std::string& folder);

    // The question (or error box) of a language text with its argument.
    void Question(const char16_t* key, const std::string& argument);

    const TWinMainWindow* FWindow = nullptr;
    std::vector<std::string> FCopyLines;
};

}  // namespace qv
