/*
 * The package viewer's main window builds its controls in code, loads the package's info, banner,
 * language list and icons from resources, and lets the icons be copied out. The constructor builds
 * the design and runs TntFormCreate under Reported, so a loading error is shown in a box rather
 * than thrown. The first show applies the first language, which may widen the window, and then
 * centres it. FPackIcons, FIconNumbers, the image list and the list items are appended together,
 * one entry per icon that loaded, so a list position indexes all four. Icons leave either by
 * dragging, through a new numbered temporary folder, or through the copy-to dialog, whose worker
 * is CopyIconsTo.
 */
#include "runtime/QuorvexMainForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/ui/qvMessageDlgFormW.h"
#include "common/PathEdit.h"
#include "format/NameValue.h"
#include "format/StrConvert.h"
#include "format/TPackageLayout.h"
#include "icon/TQVIcon.h"
#include "platform/text/CodePage.h"
#include "platform/Errors.h"
#include "platform/os/FileIO.h"
#include "platform/os/SystemInfo.h"
#include "platform/res/EResDamaged.h"
#include "platform/res/ResId.h"
#include "platform/res/ResTypes.h"
#include "platform/text/TAnsiStringList.h"
#include "platform/res/TModuleResources.h"
#include "platform/text/TUnicodeStringList.h"
#include "platform/qt/ShellOpen.h"
#include "platform/qt/TQvApplication.h"
#include "platform/qt/TSystemSeams.h"
#include "runtime/DesignFonts.h"
#include "runtime/FileSystemPaths.h"
#include "runtime/IconImages.h"
#include "runtime/IconFileNames.h"
#include "runtime/IconTiles.h"
#include "runtime/Mnemonics.h"
#include "runtime/PackageResources.h"
#include "runtime/QuorvexCopyToForm.h"
#include "runtime/TBannerImage.h"
#include "runtime/TCommandStripFit.h"
#include "runtime/TControlLayout.h"
#include "runtime/TDragFolderMark.h"
#include "runtime/TDropFileSource.h"
#include "runtime/TIconListItem.h"
#include "runtime/TPrivateFolderCopyHost.h"
#include "runtime/TReadmeHighlighter.h"
#include "runtime/TSplitter.h"

namespace qv {

// Set by the constructor. The destructor clears it only while it still points to that instance.
TtntfrmQuorvex* tntfrmQuorvex = nullptr;

namespace {

// The design's client size. The bottom panel takes what the top panel and splitter leave: 466 -
// 201 - 8 = 257 pixels.
constexpr int kClientWidth = 545;
constexpr int kClientHeight = 466;
constexpr int kTopHeight = 201;
constexpr int kSplitterHeight = 8;
constexpr int kCopyToWidth = TCommandStripFit::kCopyToWidth;
// The largest font size the platform's font dialog offers; larger values are taken as it.
constexpr int kMaxFontPoints = 1638;

// Lines are joined with '\n' between them and none after the last, so ["a", "b"] gives "a\nb" and
// an empty list gives an empty string.
QString JoinLines(const TUnicodeStringList& list) {
    QString text;
    for (int i = 0; i < list.Count(); ++i) {
        if (i > 0) text += QLatin1Char('\n');
        text += QString::fromStdU16String(list[i]);
    }
    return text;
}

// Auto-sized as the design's labels are; a right-justified label keeps its right edge.
void FitLabel(QLabel* label) {
    // Example of a right-justified label: at x 287 with width 50, right() is 336. A new hint width
    // of 70 gives x = 337 - 70 = 267, so the right edge stays at 336.
    const QRect before = label->geometry();
    const QSize size = label->sizeHint();
    const int x = (label->alignment() & Qt::AlignRight) ? before.right() + 1 - size.width() : before.x();
    label->setGeometry(x, before.y(), size.width(), size.height());
}

// Language texts for the other two windows; a window that is not there takes none.
template <auto Control>
void CopyToCaption(TtntfrmQuorvex&, const QString& value) {
    // Control is a pointer to one of the dialog's widget members. The form parameter is there only
    // so that the instantiation fits the Apply signature of the key table.
    if (tntfrmIconPackCopyTo) (tntfrmIconPackCopyTo->*Control)->setText(value);
}

// Text is a pointer to a TTexts member; the dialog reads the stored text later, when it asks or
// reports.
template <auto Text>
void CopyToText(TtntfrmQuorvex&, const QString& value) {
    if (tntfrmIconPackCopyTo) tntfrmIconPackCopyTo->Texts().*Text = value;
}

// Button is a pointer to a button member of the message dialog.
template <auto Button>
void MessageDlgCaption(TtntfrmQuorvex&, const QString& value) {
    if (frmqvMessageDlgFormW) (frmqvMessageDlgFormW->*Button)->setText(value);
}

}  // namespace

// TntFormCreate runs under Reported, so a failing load is shown and the window is still
// constructed with the parts that did load.
TtntfrmQuorvex::TtntfrmQuorvex(QWidget* parent) : QWidget(parent) {
    tntfrmQuorvex = this;
    CreateControls();
    Reported([this] { TntFormCreate(); });
}

// The icons and names are released before the temporary folders go. Each drag's folder is removed
// with its errors ignored, so a folder that cannot be removed does not stop destruction.
TtntfrmQuorvex::~TtntfrmQuorvex() {
    FPackIcons.clear();
    FInfo.FIconNames.Clear();
    for (const std::string& folder : FTempFolders) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    if (tntfrmQuorvex == this) tntfrmQuorvex = nullptr;
}

// ---- The design -------------------------------------------------------------------------------

void TtntfrmQuorvex::CreateControls() {
    // The window stacks the top panel (header over read-me), the splitter and the bottom panel
    // (command strip over icon list). The order of the AddTop calls decides that stacking.
    setObjectName(QStringLiteral("tntfrmQuorvex"));
    setWindowTitle(QStringLiteral("Quorvex"));
    setFont(DesignFormFont());
    setBackgroundRole(QPalette::Window);
    resize(kClientWidth, kClientHeight);
    FLayout = new TControlLayout(this);

    tntpnlTop = CreatePanel(this, "tntpnlTop", kTopHeight);
    FTopLayout = new TControlLayout(tntpnlTop);
    CreateHeader();
    tnttxtReadme = new QPlainTextEdit(tntpnlTop);
    tnttxtReadme->setObjectName(QStringLiteral("tnttxtReadme"));
    tnttxtReadme->setReadOnly(true);
    tnttxtReadme->setFont(DesignReadmeFont());
    tnttxtReadme->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tnttxtReadme->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tnttxtReadme->viewport()->setMouseTracking(true);
    FTopLayout->AddTop(tntpnlHeader);
    FTopLayout->AddClient(tnttxtReadme);

    // Dragging the splitter hands the new height to SetTopPanelHeight, which clamps it and
    // realigns.
    csplMain = new TSplitter(this, tntpnlTop, [this](int height) { SetTopPanelHeight(height); });
    csplMain->setObjectName(QStringLiteral("csplMain"));
    csplMain->resize(kClientWidth, kSplitterHeight);

    tntpnlBottom = CreatePanel(this, "tntpnlBottom", kClientHeight - kTopHeight - kSplitterHeight);
    FBottomLayout = new TControlLayout(tntpnlBottom);
    CreateCommandStrip();
    CreateIconList();
    FBottomLayout->AddTop(tntpnlDragDrop);
    FBottomLayout->AddClient(tntlvIcon);

    FLayout->AddTop(tntpnlTop);
    FLayout->AddTop(csplMain);
    FLayout->AddClient(tntpnlBottom);

    connect(tntbtnAgree, &QPushButton::clicked, this, [this] { tntbtnAgreeClick(); });
    // Errors raised from the copy dialog's worker propagate out of exec, so the click is wrapped
    // and they end in an error box.
    connect(tntbtnCopyTo, &QPushButton::clicked, this, [this] { Reported([this] { tntbtnCopyToClick(); }); });
    connect(tntimgBanner, &TBannerImage::clicked, this, [this] { tntimgBannerClick(); });
    // activated is emitted for the user's choice, even when the same item is chosen again. It is
    // not emitted for setCurrentIndex, so showEvent calls the handler itself.
    connect(tntcboIconPackLang, qOverload<int>(&QComboBox::activated), this, [this] { tntcboIconPackLangSelect(); });
}

void TtntfrmQuorvex::CreateHeader() {
    // The 31-pixel header keeps the banner at x 457 = 545 - 88. With the top and right anchor, the
    // banner follows the right edge as the window widens.
    tntpnlHeader = CreatePanel(tntpnlTop, "tntpnlHeader", 31);
    FHeaderLayout = new TControlLayout(tntpnlHeader);
    tntlblLang = CreateLabel(tntpnlHeader, "tntlblLang", 8, 8);
    tntlblLang->setText(QStringLiteral("Language:"));
    FitLabel(tntlblLang);

    tntcboIconPackLang = new QComboBox(tntpnlHeader);
    tntcboIconPackLang->setObjectName(QStringLiteral("tntcboIconPackLang"));
    tntcboIconPackLang->setEditable(false);
    tntcboIconPackLang->setGeometry(64, 6, 137, 21);

    tntimgBanner = new TBannerImage(tntpnlHeader);
    tntimgBanner->setObjectName(QStringLiteral("tntimgBanner"));
    tntimgBanner->setGeometry(457, 0, 88, 31);
    tntimgBanner->hide();
    FHeaderLayout->AddAnchored(tntimgBanner, TControlLayout::akTop | TControlLayout::akRight);
}

void TtntfrmQuorvex::CreateCommandStrip() {
    // The drag hint sits on the left, and the right-justified "or" word sits before the copy
    // button. The agree button covers the strip and stays hidden unless the package info asks for
    // the agree step.
    tntpnlDragDrop = CreatePanel(tntpnlBottom, "tntpnlDragDrop", 33);
    FStripLayout = new TControlLayout(tntpnlDragDrop);
    tntlblDragDrop = CreateLabel(tntpnlDragDrop, "tntlblDragDrop", 8, 10);
    tntlblDragOr = CreateLabel(tntpnlDragDrop, "tntlblDragOr", 287, 10);
    tntlblDragOr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tntbtnCopyTo = CreateButton(tntpnlDragDrop, "tntbtnCopyTo", "tntbtncopyto", QRect(367, 4, kCopyToWidth, 25));
    tntbtnAgree = CreateButton(tntpnlDragDrop, "tntbtnAgree", "tntbtnAgree", QRect(128, 4, 289, 25));
    tntbtnAgree->hide();
    FStripLayout->AddAnchored(tntlblDragOr, TControlLayout::akTop | TControlLayout::akRight);
    // The word's gap from the right edge as designed. FitLabels derives the current gap from it
    // whenever the copy button changes width.
    FOrRightGap = FStripLayout->RightGap(tntlblDragOr);
    FStripLayout->AddAnchored(tntbtnCopyTo, TControlLayout::akTop | TControlLayout::akRight);
    // Anchored on all four sides, the agree button stretches with the strip.
    FStripLayout->AddAnchored(tntbtnAgree, TControlLayout::akLeft | TControlLayout::akTop | TControlLayout::akRight |
                                               TControlLayout::akBottom);
}

void TtntfrmQuorvex::CreateIconList() {
    tntlvIcon = new QListWidget(tntpnlBottom);
    tntlvIcon->setObjectName(QStringLiteral("tntlvIcon"));
    tntlvIcon->setViewMode(QListView::IconMode);
    tntlvIcon->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tntlvIcon->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tntlvIcon->setResizeMode(QListView::Adjust);
    tntlvIcon->setMovement(QListView::Static);
    tntlvIcon->setWordWrap(true);
    tntlvIcon->setTextElideMode(Qt::ElideRight);
    // Every item is one grid cell (BuildIconList), so the list need not measure each caption.
    tntlvIcon->setUniformItemSizes(true);
    // Mouse events of the list's viewport reach eventFilter, which hands them to IconListWndProc
    // for dragging.
    tntlvIcon->viewport()->installEventFilter(this);
    dfsIcons = new TDropFileSource(this);
    dfsIcons->setObjectName(QStringLiteral("dfsIcons"));
    // Writing the dropped files can throw, so the drop runs under Reported.
    dfsIcons->SetOnDrop([this] { Reported([this] { dfsIconsDrop(); }); });
    // The selection stays as visible when the list has no focus.
    QPalette palette = tntlvIcon->palette();
    // The Inactive highlight colours are set to the Active ones.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    tntlvIcon->setPalette(palette);
}

// The width is taken from the parent when the panel is made; the layouts resize it afterwards.
QWidget* TtntfrmQuorvex::CreatePanel(QWidget* parent, const char* name, int height) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(0, 0, parent->width(), height);
    return panel;
}

QLabel* TtntfrmQuorvex::CreateLabel(QWidget* parent, const char* name, int x, int y) {
    // The object name is the label's text until a language sets one. Plain text format keeps
    // markup in language texts from being interpreted.
    auto* label = new QLabel(QString::fromLatin1(name), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    FitLabel(label);
    return label;
}

QPushButton* TtntfrmQuorvex::CreateButton(QWidget* parent, const char* name, const char* caption,
                                          const QRect& geometry) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

// ---- TntFormCreate ----------------------------------------------------------------------------

void TtntfrmQuorvex::TntFormCreate() {
    // The package info comes first because the pack name, icon size, icon count and names all come
    // from it. Banner and language list run under ShowingDamage, so a damaged one is named and
    // loading goes on. Errors of ReadPackageInfo leave this method and reach the constructor's
    // Reported.
    ReadPackageInfo();
    // With no pack name the window keeps the "Quorvex" title.
    if (!FInfo.FPackName.empty()) {
        QGuiApplication::setApplicationDisplayName(AnsiToQ(FInfo.FPackName));
        setWindowTitle(AnsiToQ(FInfo.FPackName));
    }
    EnsureMessageDlgForm();
    ShowingDamage([this] { LoadBanner(); });
    ShowingDamage([this] { ReadLanguageList(); });
    imlIcon.SetSize(QSize(FInfo.FShowIconWidth, FInfo.FShowIconHeight));
    BuildIconList();
    PrepareReadme();
}

void TtntfrmQuorvex::ReadPackageInfo() {
    TAnsiStringList lines;
    lines.LoadFromStream(*OpenPackageResource(TPackageLayout::kInfo));
    try {
        // While reading, the info calls back with whether the agreement step applies, and
        // ApplyAgreeButton shows or hides the strip accordingly.
        FInfo.Read(lines, [this](bool agreeStep) { ApplyAgreeButton(agreeStep); });
    } catch (...) {
        // The banner fields read before the failure still take effect, and the error is then
        // rethrown.
        ApplyBannerUrl();
        throw;
    }
    ApplyBannerUrl();
}

void TtntfrmQuorvex::ApplyBannerUrl() {
    // The URL is kept as the banner's tooltip; tntimgBannerClick reads it back from there.
    if (FInfo.FBannerUrl) tntimgBanner->setToolTip(AnsiToQ(*FInfo.FBannerUrl));
    if (FInfo.FBannerHandCursor) tntimgBanner->setCursor(Qt::PointingHandCursor);
}

void TtntfrmQuorvex::LoadBanner() {
    // The banner is optional: no resource, or data that is not a PNG image, leaves it hidden.
    const TResView* banner = TModuleResources::Self().FindView(ResId::Number(RT_RCDATA), ResId::Name(TPackageLayout::kBanner));
    if (!banner) return;
    const QImage picture = DecodePngImage(banner->data, banner->size);
    if (picture.isNull()) return;
    tntimgBanner->SetPicture(QPixmap::fromImage(picture));
    tntimgBanner->show();
}

void TtntfrmQuorvex::ReadLanguageList() {
    // The list's lines become the combo items in order, and a line's position is the language
    // number used for that language's resources.
    const TUnicodeStringList languages = ReadUnicodeResource(TPackageLayout::kLanguageList);
    QStringList entries;
    entries.reserve(languages.Count());
    for (const std::u16string& line : languages.Lines()) entries << QString::fromStdU16String(line);
    tntcboIconPackLang->addItems(entries);
    // The first language is chosen at start; an empty list leaves no selection.
    tntcboIconPackLang->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

void TtntfrmQuorvex::BuildIconList() {
    const int width = FInfo.FShowIconWidth, height = FInfo.FShowIconHeight;
    tntlvIcon->setIconSize(QSize(width, height));
    // Cells as wide as the platform's large-icon spacing (the tile plus 43 pixels, at least 75),
    // with room for two lines of caption.
    const QFontMetrics metrics(tntlvIcon->font());
    // Example: 32x32 tiles with a 13-pixel font height give a cell of (32 + 43, 32 + 26 + 12) =
    // (75, 70). 48-pixel tiles give a width of 91, while 16-pixel tiles still get 75.
    const QSize gridCell(std::max(width, 32) + 43, height + 2 * metrics.height() + 12);
    tntlvIcon->setGridSize(gridCell);
    const QColor background = tntlvIcon->palette().color(QPalette::Base);
    const uint16_t bitCount = FInfo.FShowIconBit;
    // Tiles are drawn when their items are first painted: only the ones in view at start.
    imlIcon.SetSource([this, bitCount, width, height, background](int index) {
        try {
            // The image index matches the icon's position because AddDeferred is called only after
            // an icon has loaded and stayed in FPackIcons.
            return BuildIconTile(*FPackIcons.at(size_t(index)), bitCount, width, height, background);
        } catch (const EResDamaged&) {
            // A damaged image is never drawn: the tile stays empty, and the part is named once
            // the paint is over.
            QTimer::singleShot(0, this, [error = std::current_exception()] { TQvApplication::ShowException(error); });
            return BuildIconTile(TQVIcon(), bitCount, width, height, background);
        }
    });
    // Containers are made one by one as their groups are read, so a damaged count allocates
    // nothing up front: the first group that is missing ends the list. An icon that fails its
    // check is left out, and named once the others are in.
    std::string damaged;
    // FIconCount comes from the package info; each pass tries package icon number i.
    for (int i = 0; i < FInfo.FIconCount; ++i) {
        FPackIcons.push_back(std::make_unique<TQVIcon>());
        try {
            FPackIcons.back()->LoadFromResourceName(TPackageLayout::Icon(i));
        } catch (const EResDamaged& e) {
            // The container of a failed icon is removed, so positions in FPackIcons stay in step
            // with the image list and list items.
            FPackIcons.pop_back();
            // Messages are joined with newlines, so two failures show as "first\nsecond" in one
            // box.
            damaged += std::string(damaged.empty() ? "" : "\n") + e.what();
            continue;
        }
        // Maps a list position to a package icon number. If icon 1 fails, positions 0 and 1 hold
        // numbers 0 and 2.
        FIconNumbers.push_back(i);
        const int index = imlIcon.AddDeferred();
        // The caption uses the package number i, since the names are indexed by package number and
        // not by list position.
        tntlvIcon->addItem(new TIconListItem(AnsiToQ(FInfo.FIconNames[i]), gridCell, imlIcon, index));
    }
    if (!damaged.empty()) TQvApplication::ShowException(std::make_exception_ptr(EQVError(damaged)));
}

// Only EResDamaged is caught here; any other exception goes on to the caller.
void TtntfrmQuorvex::ShowingDamage(const std::function<void()>& step) {
    try {
        step();
    } catch (const EResDamaged&) {
        // The part is named in the error box; what does not depend on it still shows.
        TQvApplication::ShowException(std::current_exception());
    }
}

void TtntfrmQuorvex::PrepareReadme() {
    // ReadmeLinkAt finds no links until this highlighter exists.
    FReadmeHighlighter = new TReadmeHighlighter(tnttxtReadme->document());
    tnttxtReadme->viewport()->installEventFilter(this);
}

// ---- Language application ---------------------------------------------------------------------

void TtntfrmQuorvex::tntcboIconPackLangSelect() {
    // A language that fails part way is reported, and the window still widens for the texts that
    // were applied.
    Reported([this] { ApplyLanguage(); });
    WidenForCommandStrip();
}

void TtntfrmQuorvex::ApplyLanguage() {
    const int n = tntcboIconPackLang->currentIndex();
    // A damaged read-me is named, and the window's texts are still applied.
    ShowingDamage([this, n] { tnttxtReadme->setPlainText(JoinLines(ReadUnicodeResource(TPackageLayout::LanguageReadme(n)))); });
    // This is not wrapped, so a damaged text resource is reported by tntcboIconPackLangSelect's
    // Reported.
    const TUnicodeStringList texts = ReadUnicodeResource(TPackageLayout::LanguageSys(n));
    std::u16string name, value;
    for (const std::u16string& line : texts.Lines()) {
        // Each line is split into a name and a value. Names not in the table are skipped, and a
        // repeated name applies again, so the later value wins.
        SplitNameValueW(line, name, value);
        if (const TLanguageKey* key = FindLanguageKey(name)) key->Apply(*this, QString::fromStdU16String(value));
    }
}

const TtntfrmQuorvex::TLanguageKey* TtntfrmQuorvex::FindLanguageKey(std::u16string_view name) {
    using F = TtntfrmQuorvex;
    using D = TtntfrmIconPackCopyTo;
    using M = TfrmqvMessageDlgFormW;
    // The table is built once and searched in order, and the first entry with an equal name is
    // used. Names compare exactly, so "buttonYes" and "buttonyes" differ.
    static const TLanguageKey keys[] = {
        {u"labeldragdrop", [](F& f, const QString& v) { f.SetLabelCaption(f.tntlblDragDrop, v); }},
        {u"labeldragor", [](F& f, const QString& v) { f.SetLabelCaption(f.tntlblDragOr, v); }},
        {u"buttoncopyto",
         [](F& f, const QString& v) {
             f.tntbtnCopyTo->setText(v);
             f.FitLabels();
             // The copy button's caption, passed through RemoveMnemonics, also becomes the copy-to
             // dialog's title.
             if (tntfrmIconPackCopyTo) tntfrmIconPackCopyTo->setWindowTitle(QString::fromStdU16String(RemoveMnemonics(v.toStdU16String())));
         }},
        {u"checkselectonly", &CopyToCaption<&D::tntchkSelectOnly>},
        {u"buttonbrowse", &CopyToCaption<&D::tntbtnBrowse>},
        {u"buttonstart", &CopyToCaption<&D::tntbtnStart>},
        {u"buttonagree", [](F& f, const QString& v) { f.tntbtnAgree->setText(v); }},
        {u"confirmmakefolder", &CopyToText<&D::TTexts::FConfirmMakeFolderText>},
        {u"errormakefolder", &CopyToText<&D::TTexts::FErrorMakeFolderText>},
        {u"buttonYes", &MessageDlgCaption<&M::btnYes>},
        {u"buttonNo", &MessageDlgCaption<&M::btnNo>},
        {u"buttonCancel", &MessageDlgCaption<&M::btnCancel>},
        {u"buttonNoToAll", &MessageDlgCaption<&M::btnNoToAll>},
        {u"buttonYesToAll", &MessageDlgCaption<&M::btnYesToAll>},
        {u"confirmoverwrite", &CopyToText<&D::TTexts::FConfirmOverwriteText>},
        {u"errormakefile",
         [](F& f, const QString& v) {
             // This window keeps its own copy for ShowDropError, which needs the text even when
             // there is no copy-to dialog.
             f.FErrorMakeFileText = v;
             CopyToText<&D::TTexts::FErrorMakeFileText>(f, v);
         }},
        {u"titleconfirm", &CopyToText<&D::TTexts::FTitleConfirmText>},
        {u"titleerror", &CopyToText<&D::TTexts::FTitleErrorText>},
        {u"fontname", [](F& f, const QString& v) { f.SetFontName(v); }},
        {u"fontsize", [](F& f, const QString& v) { f.SetFontSize(StrToIntW(v.toStdU16String())); }},
    };
    for (const TLanguageKey& key : keys)
        if (key.Name == name) return &key;
    return nullptr;
}

void TtntfrmQuorvex::SetLabelCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    FitLabels();
}

// Labels other than tntlblLang, the read-me and the buttons of this window; labels other than
// one named tntlblLang, check boxes and buttons of the copy-to dialog.
std::vector<QWidget*> TtntfrmQuorvex::RefontTargets() const {
    // Widgets whose top-level window is another one, such as a dialog parented here, are left out
    // by the window() check.
    std::vector<QWidget*> targets;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->window() != window()) continue;
        if ((qobject_cast<QLabel*>(w) && w != tntlblLang) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QPushButton*>(w))
            targets.push_back(w);
    }
    if (tntfrmIconPackCopyTo) {
        for (QWidget* w : tntfrmIconPackCopyTo->findChildren<QWidget*>()) {
            if (w->window() != tntfrmIconPackCopyTo) continue;
            // The dialog's labels are told apart by object name, because tntlblLang is this
            // window's member and not the dialog's.
            if ((qobject_cast<QLabel*>(w) && w->objectName() != QLatin1String("tntlblLang")) ||
                qobject_cast<QCheckBox*>(w) || qobject_cast<QPushButton*>(w))
                targets.push_back(w);
        }
    }
    return targets;
}

void TtntfrmQuorvex::SetFontName(const QString& name) {
    // Font names are kept in the system code page.
    const QString family = AnsiToQ(QToAnsi(name));
    for (QWidget* w : RefontTargets()) {
        QFont font = w->font();
        font.setFamily(family);
        w->setFont(font);
    }
    FitLabels();
}

void TtntfrmQuorvex::SetFontSize(int32_t size) {
    // A negative size is a character height in pixels; 0 leaves the fonts as they are.
    if (size == 0) return;
    for (QWidget* w : RefontTargets()) {
        QFont font = w->font();
        // Example: 12 gives 12 points and 5000 gives 1638 points. -16 gives 16 pixels, and
        // INT32_MIN is negated in 64 bits without overflow and clamped to 1638 pixels.
        if (size > 0)
            font.setPointSize(std::min(size, kMaxFontPoints));
        else
            font.setPixelSize(int(std::min<int64_t>(-int64_t(size), kMaxFontPoints)));
        w->setFont(font);
    }
    FitLabels();
}

// The labels take their texts' sizes; a copy button too narrow for its text grows to the left
// and takes the word before it along.
void TtntfrmQuorvex::FitLabels() {
    // The labels are sized first, and the button width is then taken from its size hint. The
    // word's right gap is set from the designed gap and that width, and Realign moves the anchored
    // controls to match.
    FitLabel(tntlblDragDrop);
    FitLabel(tntlblDragOr);
    const int buttonWidth = TCommandStripFit::CopyButtonWidth(tntbtnCopyTo->sizeHint().width());
    tntbtnCopyTo->resize(buttonWidth, tntbtnCopyTo->height());
    FStripLayout->SetRightGap(tntlblDragOr, TCommandStripFit::WordRightGap(FOrRightGap, buttonWidth));
    FStripLayout->Realign();
}

int TtntfrmQuorvex::CommandStripWidthNeeded() const {
    const QRect hint = tntlblDragDrop->geometry();
    const QRect word = tntlblDragOr->geometry();
    // The width needed comes from the hint's position and width, the word's width and its current
    // right gap.
    return TCommandStripFit::StripWidthNeeded(hint.x(), hint.width(), word.width(), FStripLayout->RightGap(tntlblDragOr));
}

QSize TtntfrmQuorvex::WindowSizeForTexts() const {
    // This runs the same WidenedWidth computation as WidenForCommandStrip but passes 0 for the
    // screen width, and it keeps the current height.
    return QSize(TCommandStripFit::WidenedWidth(width(), tntpnlDragDrop->width(), CommandStripWidthNeeded(), 0), height());
}

// The window grows (never shrinks) until the strip's texts fit side by side, within the screen.
void TtntfrmQuorvex::WidenForCommandStrip() {
    int screenWidth = 0;
    if (const QScreen* screen = this->screen(); screen && !parentWidget())
        screenWidth = screen->availableGeometry().width() - (frameGeometry().width() - width());
    const int wanted =
        TCommandStripFit::WidenedWidth(width(), tntpnlDragDrop->width(), CommandStripWidthNeeded(), screenWidth);
    // A smaller result leaves the window as it is.
    if (wanted > width()) resize(wanted, height());
}

// ---- Agreement, banner, read-me links ---------------------------------------------------------

void TtntfrmQuorvex::ApplyAgreeButton(bool agreeStep) {
    tntbtnAgree->setVisible(agreeStep);
    for (QWidget* w : {static_cast<QWidget*>(tntlblDragDrop), static_cast<QWidget*>(tntlblDragOr),
                       static_cast<QWidget*>(tntbtnCopyTo), static_cast<QWidget*>(tntlvIcon)})
        w->setVisible(!agreeStep);
    // In the agree step the top panel fills what the strip and splitter leave: a 466-pixel window
    // with a 33-pixel strip and an 8-pixel splitter gives 425.
    if (agreeStep) SetTopPanelHeight(height() - tntpnlDragDrop->height() - csplMain->height());
}

void TtntfrmQuorvex::tntbtnAgreeClick() {
    tntbtnAgree->hide();
    tntlblDragDrop->show();
    tntlblDragOr->show();
    tntbtnCopyTo->show();
    // After agreeing, the read-me keeps a sixth of the height: 466 / 6 = 77 pixels.
    SetTopPanelHeight(height() / 6);
    tntlvIcon->show();
}

void TtntfrmQuorvex::SetTopPanelHeight(int height) {
    // Negative heights are clamped to 0, and Realign re-stacks the splitter and bottom panel under
    // the new top.
    tntpnlTop->resize(tntpnlTop->width(), std::max(0, height));
    FLayout->Realign();
}

void TtntfrmQuorvex::tntimgBannerClick() {
    const QString url = tntimgBanner->toolTip();
    // With no banner URL the tooltip is empty and a click opens nothing.
    if (!url.isEmpty()) OpenLinkAddress(url);
}

QString TtntfrmQuorvex::ReadmeLinkAt(const QPoint& viewportPos) const {
    if (!FReadmeHighlighter) return {};
    const QTextCursor near = tnttxtReadme->cursorForPosition(viewportPos);
    const QTextBlock block = near.block();
    // The character under the point: the one after the nearest boundary, or the one before it
    // when the point is left of that boundary.
    const int boundary = near.positionInBlock();
    // Example: with the nearest boundary at position 4 drawn at x 30, a point at x 33 picks
    // character 4 and a point at x 27 picks character 3.
    const int index = viewportPos.x() < tnttxtReadme->cursorRect(near).x() ? boundary - 1 : boundary;
    const QString text = block.text();
    // A boundary at the block's start with the point left of it gives -1, and a boundary at its
    // end gives text.size(); neither is a character.
    if (index < 0 || index >= text.size()) return {};
    QTextCursor at(block);
    at.setPosition(block.position() + index);
    const QRect start = tnttxtReadme->cursorRect(at);
    // The advance is at least 1, so a character of zero width still has a box that a point can
    // fall in.
    const int advance = std::max(1, QFontMetrics(tnttxtReadme->font()).horizontalAdvance(text.at(index)));
    if (viewportPos.y() < start.top() || viewportPos.y() > start.bottom() || viewportPos.x() < start.x() ||
        viewportPos.x() >= start.x() + advance)
        return {};  // beside the text, not on it
    const std::optional<TLinkRange> link = TReadmeHighlighter::LinkAt(block, index);
    // The link is returned as its text, cut from the block by the range the highlighter reports.
    return link ? text.mid(int(link->Start), int(link->Length)) : QString();
}

bool TtntfrmQuorvex::ReadmeWndProc(QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool onLink = !ReadmeLinkAt(mouse->position().toPoint()).isEmpty();
        tnttxtReadme->viewport()->setCursor(onLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
        // Moves are passed on, so the edit still selects text and scrolls.
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const QString link = ReadmeLinkAt(mouse->position().toPoint());
    if (link.isEmpty()) return false;
    OpenLinkAddress(link);  // what the shell makes of it is not the viewer's concern
    // Consuming the press keeps the edit from moving its caret or starting a selection on a link;
    // other presses pass on.
    return true;
}

bool TtntfrmQuorvex::eventFilter(QObject* watched, QEvent* event) {
    if (tnttxtReadme && watched == tnttxtReadme->viewport()) return ReadmeWndProc(event);
    if (tntlvIcon && watched == tntlvIcon->viewport()) return IconListWndProc(event);
    return QWidget::eventFilter(watched, event);
}

// ---- Showing ----------------------------------------------------------------------------------

void TtntfrmQuorvex::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The steps below run only at the first show.
    if (FShown) return;
    FShown = true;
    // The language first: its texts may widen the window before it is centred.
    tntcboIconPackLangSelect();
    // Only a top-level window is centred, on the primary screen's available area.
    if (!parentWidget()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect frame = frameGeometry();
            move(screen->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
        }
    }
}

// ---- Dragging out -----------------------------------------------------------------------------

namespace {

// The left button alone or the right button alone, no Shift, Ctrl or Alt: a move that may drag.
bool IsDragGesture(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    // The buttons must equal one button exactly, so left and right pressed together are no
    // gesture.
    return (buttons == Qt::LeftButton || buttons == Qt::RightButton) &&
           !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

bool TtntfrmQuorvex::IconListWndProc(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        // The start point is recorded for every press, including presses with modifiers.
        tntlvIconMouseDown(pos);
        // A plain press beside the icons lets go of them at once, so a drag from there carries
        // nothing (the list itself would let go only at the release, which a drag takes).
        if (IsDragGesture(mouse->buttons(), mouse->modifiers()) && !tntlvIcon->itemAt(pos)) tntlvIcon->clearSelection();
    } else if (event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Other moves, such as Shift or Ctrl drags, go to the list for its own selection handling.
        if (!IsDragGesture(mouse->buttons(), mouse->modifiers())) return false;
        tntlvIconMouseMove(mouse->buttons(), mouse->modifiers(), mouse->position().toPoint());
        // Such a move drags or waits to; the list must not take it as a rubber band.
        return true;
    }
    return false;
}

void TtntfrmQuorvex::tntlvIconMouseDown(const QPoint& pos) {
    FDragStartX = pos.x();
    FDragStartY = pos.y();
}

void TtntfrmQuorvex::tntlvIconMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                        const QPoint& pos) {
    if (!IsDragGesture(buttons, modifiers)) return;
    // Both distances must reach 10 before a drag starts: a move of (9, 9) waits, while (10, 0)
    // drags.
    if (std::abs(FDragStartX - pos.x()) < 10 && std::abs(FDragStartY - pos.y()) < 10) return;
    // The file list is emptied at each drag, so only the files written for this drop are added by
    // dfsIconsDrop.
    dfsIcons->ClearFiles();
    const QPixmap image = DragImage();
    // The hotspot is the centre of one tile.
    dfsIcons->Execute(tntlvIcon, image, QPoint(imlIcon.Size().width() / 2, imlIcon.Size().height() / 2));
    // Execute has returned by now, so the press the list still holds is ended here.
    EndListPress(buttons);
}

// The tiles of the selected icons side by side, a few at most, as the pointer carries them.
QPixmap TtntfrmQuorvex::DragImage() const {
    constexpr int kMostShown = 5, kSpacing = 2;
    std::vector<int> shown;
    for (int i = 0; i < tntlvIcon->count() && int(shown.size()) < kMostShown; ++i)
        if (IconSelected(i) && i < imlIcon.Count() && !imlIcon.Image(i).isNull()) shown.push_back(i);
    const QSize tile = imlIcon.Size();
    if (shown.empty() || tile.isEmpty()) return {};
    // Example: three 32-pixel tiles give a strip 3 * (32 + 2) - 2 = 100 pixels wide, with no gap
    // after the last.
    QImage strip(int(shown.size()) * (tile.width() + kSpacing) - kSpacing, tile.height(), QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setOpacity(0.75);
    for (size_t n = 0; n < shown.size(); ++n)
        painter.drawImage(int(n) * (tile.width() + kSpacing), 0, imlIcon.Image(shown[n]));
    painter.end();
    return QPixmap::fromImage(strip);
}

// The drag took the button's release: the list gets one where it was pressed, without changing
// the selection, so it ends its press as after any release.
void TtntfrmQuorvex::EndListPress(Qt::MouseButtons buttons) {
    const QPointF at(FDragStartX, FDragStartY);
    // The right button is used only when it is the right button alone; otherwise the release is
    // for the left one.
    const Qt::MouseButton button = buttons == Qt::RightButton ? Qt::RightButton : Qt::LeftButton;
    QMouseEvent release(QEvent::MouseButtonRelease, at, tntlvIcon->viewport()->mapToGlobal(at), button, Qt::NoButton,
                        Qt::ControlModifier);
    QCoreApplication::sendEvent(tntlvIcon->viewport(), &release);
}

void TtntfrmQuorvex::ShowDropError() {
    // The dialog's error title is used when the dialog exists, an empty title otherwise.
    const QString title = tntfrmIconPackCopyTo ? tntfrmIconPackCopyTo->Texts().FTitleErrorText : QString();
    // The format's "%s" is filled with an empty argument, so the message names no file.
    Seams().MessageDlg(FormatW(FErrorMakeFileText, QString()), mtError, mbOK, title);
}

void TtntfrmQuorvex::dfsIconsDrop() {
    tntlvIcon->setEnabled(false);
    // The destructor enables the list again on every way out, including a thrown write error.
    struct TEnableAgain {
        QWidget* list;
        ~TEnableAgain() { list->setEnabled(true); }
    } enableAgain{tntlvIcon};
    // A temporary folder that is not there is a failure: its long form would name another one.
    const std::string temp = GetTempDirectory();
    const std::string folder =
        DirectoryExists(temp) ? MakeNewNumberedFolder(ExpandLongFileName(temp), PackageTextToFileSystem(FInfo.FPackName))
                              : std::string();
    if (folder.empty()) {
        ShowDropError();
        return;
    }
    // Remembered at once: the folder is this run's own, so it goes even when writing fails.
    FTempFolders.push_back(folder);
    // Should this run end without removing it, a later start does.
    TDragFolderMark::Write(folder);
    // The files are written into the folder and their paths handed to the drag source.
    WriteDropFiles(folder);
}

void TtntfrmQuorvex::WriteDropFiles(const std::string& folder) {
    const std::vector<TIconCopyItem> items = CopyItems(true);
    // When every item is selected, as with 5 of 5, the package is read ahead first; 4 of 5 goes
    // without.
    if (items.size() == size_t(CopyItemCount())) ReadAheadPackage();
    // The host adds each written file's path to the drag source, so the drop carries exactly those
    // files.
    TPrivateFolderCopyHost host([this](const std::string& path) { dfsIcons->AddFile(path); });
    // The copier is given the folder with a delimiter appended, the count of all items and the
    // selected items.
    TIconCopier(host).CopyIconsTo(AppendBackslash(folder), CopyItemCount(), items);
}

// ---- Copying to a folder ----------------------------------------------------------------------

void TtntfrmQuorvex::tntbtnCopyToClick() {
    // Without a copy-to dialog the button does nothing.
    if (!tntfrmIconPackCopyTo) return;
    TtntfrmIconPackCopyTo& dialog = *tntfrmIconPackCopyTo;
    // With nothing selected, the select-only box is disabled.
    dialog.tntchkSelectOnly->setEnabled(!tntlvIcon->selectedItems().isEmpty());
    const QString packFolder = PackFolderName(FInfo.FPackName);
    // The default destination is the program's folder, then the pack's folder name and a
    // delimiter.
    dialog.tnttxtFilePath->setText(PathToQ(GetProgramDir()) + packFolder + QLatin1Char(PathDelim));
    // The worker is set again at each opening and calls CopyIconsTo on this window with the dialog
    // as host.
    dialog.SetCopyRequest(packFolder, [this](const QString& folder, bool selectedOnly, TIconCopyHost& host) {
        return CopyIconsTo(folder, selectedOnly, host);
    });
    // The dialog is modal. Errors of its worker come out of exec and reach the Reported around
    // this click.
    dialog.exec();
}

bool TtntfrmQuorvex::IconSelected(int index) const {
    const QListWidgetItem* item = tntlvIcon->item(index);
    return item && item->isSelected();
}


int TtntfrmQuorvex::CopyItemCount() const {
    // The count is the least of the three lengths. These normally agree because they grow
    // together, and the minimum keeps every index below valid for all three.
    return std::min({tntlvIcon->count(), int(FPackIcons.size()), int(FIconNumbers.size())});
}

std::vector<TIconCopyItem> TtntfrmQuorvex::CopyItems(bool selectedOnly) const {
    std::vector<TIconCopyItem> items;
    const int count = CopyItemCount();
    for (int i = 0; i < count; ++i) {
        if (selectedOnly && !IconSelected(i)) continue;
        // The name is looked up by package number through FIconNumbers, since list position and
        // package number differ after a failed icon.
        const std::string& name = FInfo.FIconNames[size_t(FIconNumbers[size_t(i)])];
        // Each item holds its list position, the icon (owned by FPackIcons), its name in Unicode,
        // and its name in file-system form.
        items.push_back({i, FPackIcons[size_t(i)].get(), AnsiToUnicode(name), PackageTextToFileSystem(name)});
    }
    return items;
}

QStringList TtntfrmQuorvex::CopyIconsTo(const QString& folder, bool selectedOnly, TIconCopyHost& host) {
    // The package is read ahead only when all icons are copied.
    if (!selectedOnly) ReadAheadPackage();
    QStringList written;
    // The paths the copier reports as written are converted for the dialog, which opens the
    // destination when the list is not empty.
    for (const std::string& path : TIconCopier(host).CopyIconsTo(QToPath(folder), CopyItemCount(), CopyItems(selectedOnly)))
        written << PathToQ(path);
    return written;
}

void TtntfrmQuorvex::Reported(const std::function<void()>& step) {
    // Everything is caught, including exceptions that are not std::exception, and shown in the
    // error box, so nothing leaves this call.
    try {
        step();
    } catch (...) {
        TQvApplication::ShowException(std::current_exception());
    }
}

}  // namespace qv
