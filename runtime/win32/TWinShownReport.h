#pragma once
// The report mode, as the Linux viewer has it: with QUORVEX_REPORT_SHOWN set, the program prints
// what its window shows once it is shown, as "name: value" lines on standard output, and quits.
// "icon:" lines give the icon list's captions, and a last line "cut_texts:" names the command
// strip's controls whose texts do not fit ("none").
// While the report is wanted it stands in as the seams: error boxes become "error:" lines. With
// QUORVEX_COPY_TO set to a folder as well, it first passes the agree step and copies every icon
// there through the copy-to dialog as a user pressing its buttons would: "copy_start:" (the
// destination the dialog opened with), "question:" lines answered Yes (or OK), "error:" lines of
// the copy, and "opened:" for the folder the shell would open, in the order they came.
#include <string>
#include <vector>

#include "runtime/win32/TWinSeams.h"

namespace qv {

class TWinMainWindow;

class TWinShownReport : public TWinSeams {
public:
    static bool Requested();

    // In force as the seams for its lifetime.
    TWinShownReport();
    ~TWinShownReport() override;

    // Prints the report of the shown window (and runs the copy first when asked for).
    void Print(TWinMainWindow& window);

    TMessageResult MessageDlg(const std::u16string& msg, TMessageKind kind, TMessageButtons buttons,
                              const std::u16string& title) override;
    void ShowErrorBox(const std::string& message) override;
    void OpenFolder(const std::string& path) override;

private:
    std::string Text(const TWinMainWindow& window) const;
    void CopyIconsThroughDialog(TWinMainWindow& window, const std::string& folder);
    static std::string DropInto(TWinMainWindow& window, const std::string& folder);

    TWinSeams* FPrevious;
    std::vector<std::string> FErrors;
    std::vector<std::string> FCopyLines;
    bool FCopying = false;
};

}  // namespace qv
