/*
 * Implements the dialog that asks where to copy a pack's icons and then runs the copy.
 * SetCopyRequest comes first and supplies the folder name and the copy callback. Browse fills the
 * path with the chosen folder plus that name. Start makes sure the folder exists, disables the
 * dialog while the callback runs, and opens the folder in the shell if anything was written. The
 * callback reports back through CopyStarted, ConfirmOverwrite, CannotReplace and IconWritten.
 */
#include "runtime/QuorvexCopyToForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "common/PathEdit.h"
#include "platform/os/FileIO.h"
#include "platform/qt/ShellOpen.h"
#include "platform/qt/TQvApplication.h"
#include "platform/qt/TSystemSeams.h"
#include "runtime/DesignFonts.h"
#include "runtime/FileSystemPaths.h"
#include "runtime/FormatW.h"

namespace qv {

// Points at the live dialog; the constructor sets it, and the destructor clears it only while it
// still points at that dialog.
TtntfrmIconPackCopyTo* tntfrmIconPackCopyTo = nullptr;

namespace {
constexpr int kClientWidth = 498;
constexpr int kClientHeight = 66;
}  // namespace

QString AppendBackslashW(const QString& text) {
    // Adds the delimiter only when it is missing, so a path that already ends in one is not
    // doubled.
    return text.endsWith(QLatin1Char(PathDelim)) ? text : text + QLatin1Char(PathDelim);
}

QString FormatW(const QString& format, const QString& argument) {
    return QString::fromStdU16String(FormatW(format.toStdU16String(), argument.toStdU16String()));
}

TtntfrmIconPackCopyTo::TtntfrmIconPackCopyTo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("tntfrmIconPackCopyTo"));
    setWindowTitle(QStringLiteral("tntfrmIconPackCopyTo"));
    setFont(DesignFormFont());
    // The controls below are placed in fixed pixels within this client size.
    setFixedSize(kClientWidth, kClientHeight);
    CreateControls();
    tntfrmIconPackCopyTo = this;
}

TtntfrmIconPackCopyTo::~TtntfrmIconPackCopyTo() {
    if (tntfrmIconPackCopyTo == this) tntfrmIconPackCopyTo = nullptr;
}

void TtntfrmIconPackCopyTo::CreateControls() {
    tnttxtFilePath = new QLineEdit(this);
    tnttxtFilePath->setObjectName(QStringLiteral("tnttxtFilePath"));
    tnttxtFilePath->setGeometry(8, 8, 393, 21);

    tntbtnBrowse = new QPushButton(QStringLiteral("tntbtnBrowse"), this);
    tntbtnBrowse->setObjectName(QStringLiteral("tntbtnBrowse"));
    tntbtnBrowse->setGeometry(408, 6, 81, 25);

    tntchkSelectOnly = new QCheckBox(QStringLiteral("tntchkSelectOnly"), this);
    tntchkSelectOnly->setObjectName(QStringLiteral("tntchkSelectOnly"));
    tntchkSelectOnly->setGeometry(8, 32, 265, 30);

    tntpgbCopyTo = new QProgressBar(this);
    tntpgbCopyTo->setObjectName(QStringLiteral("tntpgbCopyTo"));
    tntpgbCopyTo->setGeometry(280, 38, 121, 22);
    tntpgbCopyTo->setTextVisible(false);
    // The bar is shown only while RunCopy is running.
    tntpgbCopyTo->hide();

    tntbtnStart = new QPushButton(QStringLiteral("tntbtnStart"), this);
    tntbtnStart->setObjectName(QStringLiteral("tntbtnStart"));
    tntbtnStart->setGeometry(408, 36, 81, 25);
    // Start is the default button, so Enter in the path field starts the copy.
    tntbtnStart->setDefault(true);

    // An error of a click ends it in the standard error box; the dialog goes on.
    auto reported = [](void (TtntfrmIconPackCopyTo::*handler)(), TtntfrmIconPackCopyTo* form) {
        return [handler, form] {
            try {
                (form->*handler)();
            } catch (...) {
                TQvApplication::ShowException(std::current_exception());
            }
        };
    };
    connect(tntbtnBrowse, &QPushButton::clicked, this, reported(&TtntfrmIconPackCopyTo::tntbtnBrowseClick, this));
    connect(tntbtnStart, &QPushButton::clicked, this, reported(&TtntfrmIconPackCopyTo::tntbtnStartClick, this));
}

void TtntfrmIconPackCopyTo::SetCopyRequest(const QString& packFolderName, TCopyIconsEvent onCopy) {
    FPackName = packFolderName;
    FOnCopy = std::move(onCopy);
}

void TtntfrmIconPackCopyTo::tntbtnBrowseClick() {
    const QString folder = Seams().ChooseFolder(this, windowTitle(), QString());
    if (folder.isEmpty()) return;
    // Example: folder /icons and pack name Pack give /icons/Pack/ when PathDelim is '/'.
    tnttxtFilePath->setText(AppendBackslashW(folder) + FPackName + QLatin1Char(PathDelim));
}

bool TtntfrmIconPackCopyTo::EnsureDestination(const QString& path) {
    // An existing folder needs no question; otherwise the user confirms, and Cancel leaves the
    // copy unstarted.
    if (DirectoryExists(QToPath(path))) return true;
    if (Seams().MessageDlg(FormatW(FTexts.FConfirmMakeFolderText, path), mtConfirmation, mbYes | mbCancel,
                           FTexts.FTitleConfirmText) == mrCancel)
        return false;
    // An empty path, or one that names a file, cannot be made: the same error as any other.
    if (!path.isEmpty() && ForceDirectories(QToPath(path))) return true;
    Seams().MessageDlg(FormatW(FTexts.FErrorMakeFolderText, path), mtError, mbOK, FTexts.FTitleErrorText);
    return false;
}

QStringList TtntfrmIconPackCopyTo::RunCopy(const QString& folder) {
    setEnabled(false);
    tntpgbCopyTo->show();
    // The box's own enabled state, set at the opening; the disabled dialog does not count.
    const bool selectedOnly = tntchkSelectOnly->isChecked() && tntchkSelectOnly->isEnabledTo(this);
    QStringList written;
    try {
        // Without a callback nothing is written, so the list stays empty and the folder is not
        // opened.
        if (FOnCopy) written = FOnCopy(folder, selectedOnly, *this);
    } catch (...) {
        // On failure the dialog is also re-enabled and the bar hidden before the exception reaches
        // the click wrapper.
        setEnabled(true);
        tntpgbCopyTo->hide();
        throw;
    }
    setEnabled(true);
    tntpgbCopyTo->hide();
    return written;
}

void TtntfrmIconPackCopyTo::CopyStarted(int itemCount) {
    // The range ends at itemCount - 1 because IconWritten passes each item's index, so the last
    // index fills the bar.
    tntpgbCopyTo->setRange(0, itemCount - 1);
    tntpgbCopyTo->setValue(0);
}

TMessageResult TtntfrmIconPackCopyTo::ConfirmOverwrite(const std::u16string& name) {
    // Offers Yes, No, Cancel, No to all and Yes to all, and returns the button chosen.
    return Seams().MessageDlg(FormatW(FTexts.FConfirmOverwriteText, QString::fromStdU16String(name)), mtConfirmation,
                              mbYes | mbNo | mbCancel | mbNoToAll | mbYesToAll, FTexts.FTitleConfirmText);
}

void TtntfrmIconPackCopyTo::CannotReplace(const std::u16string& name, const std::string&) {
    Seams().MessageDlg(FormatW(FTexts.FErrorMakeFileText, QString::fromStdU16String(name)), mtError, mbOK,
                       FTexts.FTitleErrorText);
}

void TtntfrmIconPackCopyTo::IconWritten(int index, const std::string&) {
    tntpgbCopyTo->setValue(index);
}

void TtntfrmIconPackCopyTo::tntbtnStartClick() {
    const QString typed = tnttxtFilePath->text();
    if (!EnsureDestination(typed)) return;
    // The typed path gets a trailing delimiter before it is passed to the copy and to the shell.
    const QString folder = AppendBackslashW(typed);
    const QStringList written = RunCopy(folder);
    if (!written.isEmpty()) ShellOpenPath(folder);
    // The dialog closes after every finished copy, whether or not anything was written; an
    // exception from RunCopy skips this and leaves it open.
    close();
}

}  // namespace qv
