/*
 * Builds the package information page. The left side holds a title row, the icon view settings,
 * and the icon list with its command buttons; a fixed-width column on the right holds the package
 * icon, the banner and the banner's link. Each caption goes through TKeptText so that a change of
 * language can show it again, and each control gets an object name. The combo box entries map to
 * bits and pixels through two tables, which ColorDepthBits and IconSizePixels read with a fallback
 * to the default entry. Edits to the title, the icon folder, the color depth, the icon size and
 * the agree box all emit Modified.
 */
#include "builder/TPackageInfoPage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "builder/CharSetMarker.h"
#include "builder/TIconRowDelegate.h"
#include "builder/TBuilderCommands.h"
#include "builder/TKeptText.h"

namespace qv {
namespace {

// Entry i of the color combo box means kColorDepthBits[i]. The combo box lists the same three
// depths in the same order.
constexpr int kColorDepthBits[TPackageInfoPage::kColorDepths] = {4, 8, 32};
// The size combo box is filled from this table, so entry i shows kIconSizePixels[i].
constexpr int kIconSizePixels[TPackageInfoPage::kIconSizes] = {16, 20, 24, 32, 48, 64, 96, 128};

constexpr char kContext[] = "TPackageInfoPage";

// A control showing a text of this page, kept for a change of language.
template <class T>
T* Captioned(T* control, const char* source) {
    // The TKeptText is a temporary; the source stays on the control as a property.
    TKeptText(control).translate(kContext, source);
    return control;
}

QLabel* Label(const char* source, QWidget* parent) { return Captioned(new QLabel(parent), source); }

template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Fixed size and a pointing cursor. The tool tip is kept with the ToolTip role, so it also follows
// the language.
QLabel* Picture(QWidget* parent, const char* name, int width, int height, const char* hintSource) {
    auto* picture = Named(new QLabel(parent), name);
    picture->setFixedSize(width, height);
    picture->setAlignment(Qt::AlignCenter);
    picture->setCursor(Qt::PointingHandCursor);
    TKeptText(picture, TKeptText::ToolTip).translate(kContext, hintSource);
    return picture;
}

}  // namespace

int TPackageInfoPage::ColorDepthBits(int entry) {
    // Example: entry 1 gives 8, while entry -1 or 3 gives the bits of kDefaultColorDepth.
    return entry >= 0 && entry < kColorDepths ? kColorDepthBits[entry] : kColorDepthBits[kDefaultColorDepth];
}

int TPackageInfoPage::IconSizePixels(int entry) {
    return entry >= 0 && entry < kIconSizes ? kIconSizePixels[entry] : kIconSizePixels[kDefaultIconSize];
}

TPackageInfoPage::TPackageInfoPage(TBuilderCommands& commands, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tbsPackageInfo"));
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(MakeTitleRow());
    left->addWidget(MakeIconViewGroup());
    // Stretch 1 gives the icon group the spare height of the left column.
    left->addWidget(MakeIconGroup(commands), 1);
    // The left column takes the spare width; the right column is fixed at 240 pixels.
    columns->addLayout(left, 1);
    columns->addWidget(MakeRightColumn());

    connect(txtPackageTitle, &QLineEdit::textChanged, this, &TPackageInfoPage::Modified);
    connect(txtIconDir, &QLineEdit::textChanged, this, &TPackageInfoPage::Modified);
    // currentIndexChanged also fires on setCurrentIndex from code, not only on the user's choice.
    connect(cboColorDepth, &QComboBox::currentIndexChanged, this, &TPackageInfoPage::Modified);
    connect(cboIconSize, &QComboBox::currentIndexChanged, this, &TPackageInfoPage::Modified);
    // A click handler that also runs when the program sets the box.
    connect(chkMakeAgree, &QCheckBox::toggled, this, &TPackageInfoPage::Modified);
}

QWidget* TPackageInfoPage::MakeTitleRow() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Named(Label(QT_TRANSLATE_NOOP("TPackageInfoPage", "パッケージのタイトル："), box), "lblPackageTitle"), 0, 0);
    txtPackageTitle = Named(new QLineEdit(box), "txtPackageTitle");
    grid->addWidget(txtPackageTitle, 0, 1);
    imgCharSet = MakeCharSetMarker(box, TCharSet::Ansi);
    grid->addWidget(imgCharSet, 0, 2, Qt::AlignRight | Qt::AlignTop);
    // Spans columns 1 and 2 of row 1, below the title field and the marker.
    chkMakeAgree = Named(Captioned(new QCheckBox(box), QT_TRANSLATE_NOOP("TPackageInfoPage", "[テキストを読みました] ボタンの表示")), "chkMakeAgree");
    grid->addWidget(chkMakeAgree, 1, 1, 1, 2);
    return box;
}

QGroupBox* TPackageInfoPage::MakeIconViewGroup() {
    gbxIconView = Named(Captioned(new QGroupBox(this), QT_TRANSLATE_NOOP("TPackageInfoPage", "表示アイコンの設定")), "gbxIconView");
    auto* row = new QHBoxLayout(gbxIconView);
    cboColorDepth = Named(new QComboBox(gbxIconView), "cboColorDepth");
    // The order of these entries must match kColorDepthBits.
    cboColorDepth->addItems({QStringLiteral("4bit"), QStringLiteral("8bit"), QStringLiteral("32bit")});
    cboColorDepth->setCurrentIndex(kDefaultColorDepth);
    cboIconSize = Named(new QComboBox(gbxIconView), "cboIconSize");
    for (int pixels : kIconSizePixels) cboIconSize->addItem(QStringLiteral("%1 x %1 pixel").arg(pixels));
    cboIconSize->setCurrentIndex(kDefaultIconSize);
    row->addWidget(Named(Label(QT_TRANSLATE_NOOP("TPackageInfoPage", "色数:"), gbxIconView), "lblColorDepth"));
    row->addWidget(cboColorDepth);
    row->addSpacing(16);
    row->addWidget(Named(Label(QT_TRANSLATE_NOOP("TPackageInfoPage", "大きさ："), gbxIconView), "lblIconSize"));
    row->addWidget(cboIconSize);
    row->addStretch(1);
    return gbxIconView;
}

QGroupBox* TPackageInfoPage::MakeIconGroup(TBuilderCommands& commands) {
    gbxIcon = Named(Captioned(new QGroupBox(this), QT_TRANSLATE_NOOP("TPackageInfoPage", "アイコン")), "gbxIcon");
    auto* grid = new QGridLayout(gbxIcon);
    grid->addWidget(Named(Label(QT_TRANSLATE_NOOP("TPackageInfoPage", "場所："), gbxIcon), "lblIconDir"), 0, 0);
    txtIconDir = Named(new QLineEdit(gbxIcon), "txtIconDir");
    grid->addWidget(txtIconDir, 0, 1);

    lvIcon = Named(new QTreeWidget(gbxIcon), "lvIcon");
    lvIcon->setColumnCount(2);
    // One kept text per header column, each under its own property name, so both columns are
    // translated again.
    TKeptText(lvIcon, TKeptText::Header, 0).translate(kContext, QT_TRANSLATE_NOOP("TPackageInfoPage", "イメージ画像"));
    TKeptText(lvIcon, TKeptText::Header, 1).translate(kContext, QT_TRANSLATE_NOOP("TPackageInfoPage", "イメージ数"));
    lvIcon->setColumnWidth(1, 70);
    lvIcon->setRootIsDecorated(false);
    // Uniform row heights let the view size every row from the first one.
    lvIcon->setUniformRowHeights(true);
    lvIcon->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvIcon->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only the edit key or a click on an already selected row opens an editor, and the delegate
    // gives one only in column 0.
    lvIcon->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    lvIcon->header()->setSectionsClickable(false);
    lvIcon->header()->setStretchLastSection(false);
    // The caption column takes what the count leaves, so both stay in view however wide the
    // thumbnails are; a strip wider than that is cut off at the right.
    lvIcon->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The delegate takes lvIcon as its parent, which owns it and whose icon size it reads.
    lvIcon->setItemDelegate(new TIconRowDelegate(lvIcon));
    grid->addWidget(lvIcon, 1, 0, 1, 2);

    auto* buttons = new QVBoxLayout;
    const std::pair<const char*, const char*> speedButtons[] = {
        {"actOpenIcon", QT_TRANSLATE_NOOP("TPackageInfoPage", "追加")},
        {"actDeleteSelectedIcon", QT_TRANSLATE_NOOP("TPackageInfoPage", "削除")},
        {"actDeleteAllIcon", QT_TRANSLATE_NOOP("TPackageInfoPage", "全削除")},
        {"actUpSelectedIcon", QT_TRANSLATE_NOOP("TPackageInfoPage", "上へ")},
        {"actDownSelectedIcon", QT_TRANSLATE_NOOP("TPackageInfoPage", "下へ")}};
    for (const auto& [action, caption] : speedButtons) {
        auto* button = new QToolButton(gbxIcon);
        // Each button shows an action that commands supplies; TKeptText below then sets the
        // button's own caption.
        button->setDefaultAction(commands.Action(QString::fromLatin1(action)));
        TKeptText(button).translate(kContext, caption);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        // Example: "actOpenIcon" gives the name "spdOpenIcon"; mid(3) drops the first three
        // characters.
        button->setObjectName(QStringLiteral("spd") + QString::fromLatin1(action).mid(3));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 2);
    grid->setRowStretch(1, 1);
    return gbxIcon;
}

QWidget* TPackageInfoPage::MakeRightColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    gbxMainIcon = Named(Captioned(new QGroupBox(column), QT_TRANSLATE_NOOP("TPackageInfoPage", "パッケージのアイコン")), "gbxMainIcon");
    imgMainIcon = Picture(gbxMainIcon, "imgMainIcon", 96, 96, QT_TRANSLATE_NOOP("TPackageInfoPage", "パッケージのアイコンを変更します"));
    (new QVBoxLayout(gbxMainIcon))->addWidget(imgMainIcon, 0, Qt::AlignCenter);
    layout->addWidget(gbxMainIcon);

    gbxBannerImage = Named(Captioned(new QGroupBox(column), QT_TRANSLATE_NOOP("TPackageInfoPage", "バナー画像(88 x 31)")), "gbxBannerImage");
    imgBannerImage = Picture(gbxBannerImage, "imgBannerImage", kBannerWidth, kBannerHeight, QT_TRANSLATE_NOOP("TPackageInfoPage", "表示するバナー画像を変更します"));
    imgBannerImage->setFrameShape(QFrame::Box);
    // The frame goes around the banner's 88 x 31 pixels, not over them.
    imgBannerImage->setFixedSize(kBannerWidth + 2 * imgBannerImage->frameWidth(), kBannerHeight + 2 * imgBannerImage->frameWidth());
    (new QVBoxLayout(gbxBannerImage))->addWidget(imgBannerImage, 0, Qt::AlignCenter);
    layout->addWidget(gbxBannerImage);

    gbxBannerURL = Named(Captioned(new QGroupBox(column), QT_TRANSLATE_NOOP("TPackageInfoPage", "バナー画像をクリックして開くページ")), "gbxBannerURL");
    cboBannerURL = Named(new QComboBox(gbxBannerURL), "cboBannerURL");
    cboBannerURL->setEditable(true);
    // NoInsert: typed text is not added as an item, so the list keeps only its one entry.
    cboBannerURL->setInsertPolicy(QComboBox::NoInsert);
    cboBannerURL->addItem(QStringLiteral("http://"));
    // The entry is offered in the list while the edit field starts empty.
    cboBannerURL->setEditText(QString());
    (new QVBoxLayout(gbxBannerURL))->addWidget(cboBannerURL);
    layout->addWidget(gbxBannerURL);
    layout->addStretch(1);
    // Fixed at 240 pixels, which the 96-pixel icon and the framed banner fit within.
    column->setFixedWidth(240);
    return column;
}

}  // namespace qv
