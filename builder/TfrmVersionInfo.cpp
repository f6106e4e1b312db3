/*
 * An about dialog. The constructor places a logo, title and version labels, a link label and an OK
 * button at fixed positions. Each time the dialog is shown, FormShow fills in the program version,
 * the login user and the computer name, and, when the compiler library loads from the program
 * folder, the compiler's version; the dialog is then centred over its parent. The link goes to the
 * system seam instead of Qt's own link handling.
 */
#include "builder/TfrmVersionInfo.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

#include "builder/TKeptText.h"
#include "common/version.h"
#include "format/CompilerTexts.h"
#include "format/TCompilerLibrary.h"
#include "platform/os/SystemInfo.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TSystemSeams.h"

// The logo is compiled into this static library; its resources are registered by name, outside
// any namespace.
static void InitLogoPicture() { Q_INIT_RESOURCE(logo); }

namespace qv {
namespace {

constexpr char kContext[] = "TfrmVersionInfo";
constexpr char kHomeAddress[] = "https://quorvane.example.org/";

}  // namespace

TfrmVersionInfo::TfrmVersionInfo(std::string programDir, QWidget* parent)
    : QDialog(parent), FProgramDir(std::move(programDir)) {
    setObjectName(QStringLiteral("frmVersionInfo"));
    TKeptText(this).translate(kContext, QT_TRANSLATE_NOOP("TfrmVersionInfo", "QuorvaneBuilder のバージョン情報"));
    setFixedSize(kClientWidth, kClientHeight);

    InitLogoPicture();
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(8, 8, 180, 300);
    imgLogo->setPixmap(QPixmap(QStringLiteral(":/about/logo.png")));

    // The text column starts right of the 180-pixel logo and ends 12 pixels before the right edge.
    const int left = 204, width = kClientWidth - left - 12;
    lblTitle = AddLabel("lblTitle", QStringLiteral("QuorvaneBuilder"), left, 16, width, 24);
    QFont title = lblTitle->font();
    // The title font is 4 points larger and bold, and the compiler title below reuses it.
    title.setPointSize(title.pointSize() + 4);
    title.setBold(true);
    lblTitle->setFont(title);
    // These version texts are placeholders until FormShow replaces them.
    lblVersion = AddLabel("lblVersion", QStringLiteral("Version "), left, 44, width);
    lblTitleCompiler = AddLabel("lblTitleCompiler", QStringLiteral("QuorvaneCompiler"), left, 84, width, 24);
    lblTitleCompiler->setFont(title);
    lblVersionCompiler = AddLabel("lblVersionCompiler", QStringLiteral("Version"), left, 112, width);
    lblCopy = AddLabel("lblCopy", QStringLiteral("(C) The Quorvane developers"), left, 152, width);
    lnklblHome = AddLabel("lnklblHome", QString::fromLatin1(kHomeAddress), left, 172, width);
    lnklblHome->setCursor(Qt::PointingHandCursor);
    TKeptText(lnklblHome, TKeptText::ToolTip).translate(kContext, QT_TRANSLATE_NOOP("TfrmVersionInfo", "このURIをブラウザで開きます"));
    QFont link = lnklblHome->font();
    link.setUnderline(true);
    lnklblHome->setFont(link);
    lnklblHome->setStyleSheet(QStringLiteral("color: #0645ad;"));
    // The address opens through the shell seam, like every other address the builder opens.
    lnklblHome->setTextFormat(Qt::RichText);
    lnklblHome->setText(QStringLiteral("<a href=\"%1\" style=\"color:#0645ad\">%1</a>").arg(QString::fromLatin1(kHomeAddress)));
    // With external links off, QLabel emits linkActivated instead of opening the address itself,
    // and the lambda passes it to Seams().OpenUrl.
    lnklblHome->setOpenExternalLinks(false);
    connect(lnklblHome, &QLabel::linkActivated, this, [](const QString& address) { Seams().OpenUrl(QUrl(address)); });
    lblUserName = AddLabel("lblUserName", QStringLiteral("username"), left, 220, width);
    lblComputerName = AddLabel("lblComputerName", QStringLiteral("computername"), left, 240, width);

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // The OK button sits 92 pixels from the right edge and 36 from the bottom.
    btnOK->setGeometry(kClientWidth - 92, kClientHeight - 36, 80, 25);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

QLabel* TfrmVersionInfo::AddLabel(const char* name, const QString& text, int left, int top, int width, int height) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left, top, width, height);
    // Labels draw no background of their own, so the dialog's background shows through.
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

void TfrmVersionInfo::showEvent(QShowEvent* event) {
    // FormShow runs on every show, so the names and versions are read anew each time the dialog
    // opens.
    FormShow();
    // The top-left corner is the parent's centre minus the dialog's own centre. For example, a
    // parent centred at (500, 400) and a 400×300 dialog, whose rect centre is (199, 149), give
    // move(301, 251).
    if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TfrmVersionInfo::FormShow() {
    lblVersion->setText(QStringLiteral("Version ") + AnsiToQ(AppVersion.Text));
    lblUserName->setText(QCoreApplication::translate("TfrmVersionInfo", "ユーザ名： %1").arg(QString::fromLocal8Bit(GetLoginUserName().c_str())));
    const std::string computer = GetComputerName();
    // An empty computer name leaves the placeholder text in place.
    if (!computer.empty())
        lblComputerName->setText(QCoreApplication::translate("TfrmVersionInfo", "コンピュータ名： %1").arg(QString::fromLocal8Bit(computer.c_str())));
    TCompilerLibrary library;
    // If the library does not load, the compiler version keeps its placeholder and Unload is
    // skipped.
    if (!library.Load(FProgramDir)) return;
    if (library.HasGetVersion())
        lblVersionCompiler->setText(QStringLiteral("Version ") + QString::fromStdString(FormatCompilerVersion(library.GetVersion())));
    // The library is released once the version has been read, and each show loads it again.
    library.Unload();
}

}  // namespace qv
