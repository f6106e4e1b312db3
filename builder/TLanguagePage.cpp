/*
 * Builds the language page: a selector row with the language combo box, a scrollable grid of font
 * and text fields, and a read-me editor, with a splitter between grid and editor. SetTexts fills
 * the fields from a key=value text and the read-me, and SysText and ReadmeText read them back;
 * every change to a field emits Edited. The fields' width in the splitter is held in
 * FWantedFieldsWidth until the splitter is shown and has a width. ApplyFieldsWidth, called from
 * the event filter, then applies it once. Focus, mouse, key or wheel events on the combo box emit
 * SelectorTouched.
 */
#include "builder/TLanguagePage.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

#include <limits>

#include "builder/TKeptText.h"
#include "builder/CharSetMarker.h"
#include "platform/text/TUnicodeStringList.h"

namespace qv {
namespace {

constexpr char kContext[] = "TLanguagePage";
// Range of the size spin box. A size read from the data outside it is clamped by the spin box when
// set.
constexpr int kMinFontSize = 8;
constexpr int kMaxFontSize = 36;
// Least width of the read-me group, and also the least share the splitter gives it in
// ApplyFieldsWidth.
constexpr int kReadmeMinWidth = 10;

QString ToQ(const std::u16string& text) { return QString::fromStdU16String(text); }
std::u16string FromQ(const QString& text) { return text.toStdU16String(); }
std::u16string Key(const char* key) { return FromQ(QString::fromLatin1(key)); }

// A decimal integer, blanks around it allowed; false for anything else.
bool ParseFontSize(const std::u16string& text, int& size) {
    bool ok = false;
    const int value = ToQ(text).trimmed().toInt(&ok, 10);
    if (ok) size = value;
    return ok;
}

}  // namespace

TLanguagePage::TLanguagePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tbsLanguage"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeSelectorRow());
    csplLanguage = new QSplitter(Qt::Horizontal, this);
    csplLanguage->setObjectName(QStringLiteral("csplLanguage"));
    csplLanguage->setChildrenCollapsible(false);
    csplLanguage->setHandleWidth(4);
    csplLanguage->addWidget(MakeFields());
    csplLanguage->addWidget(MakeReadme());
    csplLanguage->setStretchFactor(1, 1);
    layout->addWidget(csplLanguage, 1);
    // Here this only stores the width: the splitter is not visible yet, so ApplyFieldsWidth
    // returns early and the later show event applies it.
    SetFieldsWidth(kFieldsStartWidth);

    // A field cuts nothing off: a long text would otherwise be shortened when it goes back into
    // the data.
    tnttxtFontName->setMaxLength(std::numeric_limits<int>::max());
    for (QLineEdit* field : FTextFields) field->setMaxLength(std::numeric_limits<int>::max());
    // Every field, the font name, the size and the read-me report changes through one signal. The
    // programmatic setText and setValue calls in SetTexts emit Edited too.
    for (QLineEdit* field : FTextFields) connect(field, &QLineEdit::textChanged, this, &TLanguagePage::Edited);
    connect(tnttxtFontName, &QLineEdit::textChanged, this, &TLanguagePage::Edited);
    connect(wseFontSize, &QSpinBox::valueChanged, this, &TLanguagePage::Edited);
    connect(tnttxtReadme, &QPlainTextEdit::textChanged, this, &TLanguagePage::Edited);
    // activated fires only on a choice by the user, not when the program sets the current index.
    connect(tntcboLanguage, &QComboBox::activated, this, &TLanguagePage::LanguageSelected);
    // The page filters both objects: the combo box to report that the user reaches for it, the
    // splitter to catch its show and resize events.
    tntcboLanguage->installEventFilter(this);
    csplLanguage->installEventFilter(this);
}

QWidget* TLanguagePage::MakeSelectorRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(row);
    TKeptText(label).translate(kContext, QT_TRANSLATE_NOOP("TLanguagePage", "言語："));
    label->setObjectName(QStringLiteral("tntlblLanguage"));
    tntcboLanguage = new QComboBox(row);
    tntcboLanguage->setObjectName(QStringLiteral("tntcboLanguage"));
    tntcboLanguage->setEditable(false);
    tntcboLanguage->setMinimumWidth(200);
    tntbtnAddLang = new QPushButton(row);
    TKeptText(tntbtnAddLang).translate(kContext, QT_TRANSLATE_NOOP("TLanguagePage", "編集(&E)..."));
    tntbtnAddLang->setObjectName(QStringLiteral("tntbtnAddLang"));
    imgCharSet = MakeCharSetMarker(row, TCharSet::Unicode);
    layout->addWidget(label);
    layout->addWidget(tntcboLanguage);
    layout->addWidget(tntbtnAddLang);
    layout->addStretch(1);
    layout->addWidget(imgCharSet, 0, Qt::AlignRight | Qt::AlignTop);
    return row;
}

QWidget* TLanguagePage::MakeFields() {
    tntboxLanguage = new QScrollArea(this);
    tntboxLanguage->setObjectName(QStringLiteral("tntboxLanguage"));
    tntboxLanguage->setWidgetResizable(true);
    tntboxLanguage->setMinimumWidth(1);
    auto* rows = new QWidget(tntboxLanguage);
    auto* grid = new QGridLayout(rows);
    grid->setVerticalSpacing(3);
    const auto& keys = LanguageTextKeys();
    // Labels fill column 0, one row per key. The inputs below line up with them: font name on row
    // 0, size on row 1, text field i on row i + 2.
    for (int row = 0; row < kLanguageTextKeys; ++row) {
        auto* label = new QLabel(rows);
        // Translated under the context "LanguageTextKeys" rather than kContext, and kept with it,
        // so a change of language looks these sources up in that context as well.
        TKeptText(label).translate("LanguageTextKeys", keys[size_t(row)].Label);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, 0);
    }
    tnttxtFontName = new QLineEdit(rows);
    tnttxtFontName->setObjectName(QStringLiteral("tnttxtFontName"));
    tntbtnRefFontName = new QPushButton(rows);
    TKeptText(tntbtnRefFontName).translate(kContext, QT_TRANSLATE_NOOP("TLanguagePage", "フォント(&F)..."));
    tntbtnRefFontName->setObjectName(QStringLiteral("tntbtnRefFontName"));
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(tnttxtFontName, 1);
    fontRow->addWidget(tntbtnRefFontName);
    grid->addLayout(fontRow, 0, 1);
    wseFontSize = new QSpinBox(rows);
    wseFontSize->setObjectName(QStringLiteral("wseFontSize"));
    wseFontSize->setRange(kMinFontSize, kMaxFontSize);
    wseFontSize->setSingleStep(1);
    wseFontSize->setValue(kDefaultFontSize);
    grid->addWidget(wseFontSize, 1, 1, Qt::AlignLeft);
    for (int i = 0; i < kLanguageTextFields; ++i) {
        FTextFields[size_t(i)] = new QLineEdit(rows);
        FTextFields[size_t(i)]->setObjectName(QString::fromLatin1(LanguageTextFieldKeys()[i].ControlName));
        grid->addWidget(FTextFields[size_t(i)], i + 2, 1);
    }
    grid->setColumnStretch(1, 1);
    // The row after the last label takes the spare height, which keeps the rows packed at the top
    // of the scroll area.
    grid->setRowStretch(kLanguageTextKeys, 1);
    tntboxLanguage->setWidget(rows);
    return tntboxLanguage;
}

QGroupBox* TLanguagePage::MakeReadme() {
    tntgbxReadme = new QGroupBox(this);
    TKeptText(tntgbxReadme).translate(kContext, QT_TRANSLATE_NOOP("TLanguagePage", "表示テキスト"));
    tntgbxReadme->setObjectName(QStringLiteral("tntgbxReadme"));
    tntgbxReadme->setMinimumWidth(kReadmeMinWidth);
    tnttxtReadme = new QPlainTextEdit(tntgbxReadme);
    tnttxtReadme->setObjectName(QStringLiteral("tnttxtReadme"));
    tnttxtReadme->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(tntgbxReadme))->addWidget(tnttxtReadme);
    return tntgbxReadme;
}

bool TLanguagePage::eventFilter(QObject* watched, QEvent* event) {
    // Each show or resize tries to apply a pending width. After the first success
    // FWantedFieldsWidth is 0, and later calls change nothing.
    if (watched == csplLanguage && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        ApplyFieldsWidth();
    if (watched == tntcboLanguage) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            emit SelectorTouched();
            break;
        default:
            break;
        }
    }
    // Returns the base result, so no event is eaten: the combo box and the splitter still handle
    // each event themselves.
    return QWidget::eventFilter(watched, event);
}

void TLanguagePage::SetTexts(const std::u16string& sysText, const std::u16string& readme) {
    TUnicodeStringList list;
    list.SetText(sysText);
    tnttxtFontName->setText(ToQ(list.Values(Key(kFontNameKey))));
    int size = kDefaultFontSize;
    // A size that fails to parse leaves kDefaultFontSize.
    ParseFontSize(list.Values(Key(kFontSizeKey)), size);
    wseFontSize->setValue(size);
    for (int i = 0; i < kLanguageTextFields; ++i)
        FTextFields[size_t(i)]->setText(ToQ(list.Values(Key(LanguageTextFieldKeys()[i].Key))));
    QString text = ToQ(readme);
    // CRLF is replaced first, then lone CR, so "a\r\nb\rc" becomes "a\nb\nc" without doubling any
    // break.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    tnttxtReadme->setPlainText(text);
    // setText leaves the cursor at the end; moving it to 0 shows the start of a long value.
    for (QLineEdit* field : FTextFields) field->setCursorPosition(0);
    tnttxtFontName->setCursorPosition(0);
}

std::u16string TLanguagePage::SysText() const {
    TUnicodeStringList list;
    // Each entry is key=value. Empty fields are left out, and the size is always written since the
    // spin box always has a value.
    const auto add = [&list](const char* key, const QString& value) {
        if (!value.isEmpty()) list.Add(Key(key) + u"=" + FromQ(value));
    };
    add(kFontNameKey, tnttxtFontName->text());
    add(kFontSizeKey, QString::number(wseFontSize->value()));
    for (int i = 0; i < kLanguageTextFields; ++i) add(LanguageTextFieldKeys()[i].Key, FTextFields[size_t(i)]->text());
    return list.Text();
}

std::u16string TLanguagePage::ReadmeText() const {
    QString text = tnttxtReadme->toPlainText();
    // Turns the editor's LF breaks back into CRLF, the reverse of SetTexts.
    return FromQ(text.replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}

int TLanguagePage::FieldsWidth() const {
    // While a width is pending, that width is reported rather than the splitter's current size, so
    // a read before the page is shown returns what was set.
    return FWantedFieldsWidth > 0 ? FWantedFieldsWidth : csplLanguage->sizes().value(0);
}

void TLanguagePage::SetFieldsWidth(int width) {
    FWantedFieldsWidth = width;
    ApplyFieldsWidth();
}

void TLanguagePage::ApplyFieldsWidth() {
    // A splitter that is not shown has no width to share yet; the width is applied when it is.
    const int total = csplLanguage->width() - csplLanguage->handleWidth();
    // Example: a 600-pixel splitter with a 4-pixel handle leaves 596. A wanted 250 gives sizes 250
    // and 346; a wanted 590 gives 590 and 10, by kReadmeMinWidth.
    if (FWantedFieldsWidth <= 0 || !csplLanguage->isVisible() || total <= 0) return;
    csplLanguage->setSizes({FWantedFieldsWidth, std::max(kReadmeMinWidth, total - FWantedFieldsWidth)});
    // Clearing it marks the width as applied, so later resizes keep the split the user makes.
    FWantedFieldsWidth = 0;
}

}  // namespace qv
