/*
 * A dialog for editing a list of language names, each paired with a system text and a readme text
 * held in two vectors indexed like the list rows. SetLanguages fills the list and both vectors and
 * clears FChanged. The buttons then add, rename, delete and reorder rows, and every such edit
 * updates the list item and both vectors together and sets FChanged. Adding or changing a language
 * reads a template file named in the editable combo box, resolved against the program folder; a
 * readable file supplies the system text, and a newly used name goes to the top of the combo.
 * Button and drop handlers run inside TQvApplication::Guarded.
 */
#include "builder/TfrmEditLanguageList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "builder/TKeptText.h"
#include "builder/CharSetMarker.h"
#include "builder/core/LanguageTemplates.h"
#include "platform/text/CaseFold.h"
#include "platform/os/FileIO.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TDropFileTarget.h"
#include "platform/qt/TQvApplication.h"
#include "platform/qt/TSystemSeams.h"

namespace qv {
namespace {

constexpr char kContext[] = "TfrmEditLanguageList";
// QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves it unchanged; the
// open dialog receives it together with kContext in the constructor. The parts alternate
// description and pattern, separated by '|'.
constexpr const char* kTemplateFilter = QT_TRANSLATE_NOOP(
    "TfrmEditLanguageList", "言語テンプレート(*.dat, *.txt)|*.dat;*.txt|テキストファイル(*.txt)|*.txt|すべてのファイル|*.*");

// Only the parent is set, so the template dialog opens over this dialog and every other field
// keeps its default.
TFileDialogRequest TemplateDialogRequest(QWidget* parent) {
    TFileDialogRequest request;
    request.Parent = parent;
    return request;
}

// A caption of this dialog, kept for a change of language.
template <class T>
T* Captioned(T* control, const char* source) {
    TKeptText(control).translate(kContext, source);
    return control;
}

// The language list is saved one name a line: a line break inside a name would split it into two
// languages and shift every text after it, so breaks become spaces.
QString OneLineName(QString name) {
    // For example "A\r\nB" becomes "A  B" with two spaces. The Unicode line separator U+2028 and
    // null characters are replaced as well, so the saved list keeps one name per line.
    for (QChar& c : name)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) || c.isNull()) c = QLatin1Char(' ');
    return name;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = Captioned(new QPushButton(parent), caption);
    button->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, a focused button does not take over Enter, so Enter in the fields
    // presses only tntbtnClose, which is set as the default below.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TfrmEditLanguageList::TfrmEditLanguageList(std::string programDir, QWidget* parent)
    : QDialog(parent), tntodlRefTemplate(TFileDialogKind::Open, TemplateDialogRequest(this)),
      FProgramDir(std::move(programDir)) {
    setObjectName(QStringLiteral("frmEditLanguageList"));
    Captioned(this, QT_TRANSLATE_NOOP("TfrmEditLanguageList", "言語の編集"));
    tntodlRefTemplate.SetFilterSource(kContext, kTemplateFilter);
    // CustomizeWindowHint drops the default decorations, so the frame has only a title and a close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);

    auto* fields = new QGridLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setVerticalSpacing(4);
    tnttxtLangName = new QLineEdit(this);
    tnttxtLangName->setObjectName(QStringLiteral("tnttxtLangName"));
    tntcboTemplate = new QComboBox(this);
    tntcboTemplate->setObjectName(QStringLiteral("tntcboTemplate"));
    // The template field accepts free text, but NoInsert keeps typed names out of the item list; a
    // name joins the list only through tntbtnAddLangClick.
    tntcboTemplate->setEditable(true);
    tntcboTemplate->setInsertPolicy(QComboBox::NoInsert);
    tntbtnRefTemplate = MakeButton(this, "tntbtnRefTemplate", QT_TRANSLATE_NOOP("TfrmEditLanguageList", "参照(&R)..."));
    imgCharSet = MakeCharSetMarker(this, TCharSet::Unicode);
    fields->addWidget(Captioned(new QLabel(this), QT_TRANSLATE_NOOP("TfrmEditLanguageList", "言語名：")), 0, 0, 1, 2);
    fields->addWidget(imgCharSet, 0, 2, Qt::AlignRight | Qt::AlignTop);
    fields->addWidget(tnttxtLangName, 1, 0, 1, 3);
    fields->addWidget(Captioned(new QLabel(this), QT_TRANSLATE_NOOP("TfrmEditLanguageList", "テンプレートファイル：")), 2, 0, 1, 3);
    fields->addWidget(tntcboTemplate, 3, 0, 1, 2);
    fields->addWidget(tntbtnRefTemplate, 3, 2);
    // Only column 0 stretches, so the label and the template field take any extra width while the
    // marker and the reference button keep their size.
    fields->setColumnStretch(0, 1);

    tntbtnAddLang = MakeButton(this, "tntbtnAddLang", QT_TRANSLATE_NOOP("TfrmEditLanguageList", "追加(&A)"));
    tntbtnChangeLang = MakeButton(this, "tntbtnChangeLang", QT_TRANSLATE_NOOP("TfrmEditLanguageList", "変更(&M)"));
    tntbtnDeleteLang = MakeButton(this, "tntbtnDeleteLang", QT_TRANSLATE_NOOP("TfrmEditLanguageList", "削除(&D)"));
    tntbtnClose = MakeButton(this, "tntbtnClose", QT_TRANSLATE_NOOP("TfrmEditLanguageList", "閉じる(&C)"));
    tntbtnClose->setDefault(true);
    // Add and Change start disabled; ChangedEvent enables them once the name field has text, and
    // nothing in this dialog disables them again.
    tntbtnAddLang->setEnabled(false);
    tntbtnChangeLang->setEnabled(false);
    auto* commands = new QHBoxLayout;
    for (QPushButton* button : {tntbtnAddLang, tntbtnChangeLang, tntbtnDeleteLang}) commands->addWidget(button);
    auto* closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(tntbtnClose);

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addLayout(commands);
    right->addStretch(1);
    right->addLayout(closing);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(MakeListGroup());
    layout->addLayout(right, 1);

    // Drags over the field's text part go on to the drop target instead of inserting text.
    tntcboTemplate->lineEdit()->setAcceptDrops(false);
    // Files dropped on the template field go through Guarded to ddTemplateFileDrop; the drop point
    // is ignored.
    ddTemplate = new TDropFileTarget(tntcboTemplate, [this](const QStringList& files, const QPoint&) {
        TQvApplication::Guarded([this, &files] { ddTemplateFileDrop(files); });
    });
    ddTemplate->setObjectName(QStringLiteral("ddTemplate"));
    // BindHandlers connects every control made above, so it must run after all of them exist.
    BindHandlers();
}

QGroupBox* TfrmEditLanguageList::MakeListGroup() {
    tntgbxLangList = Captioned(new QGroupBox(this), QT_TRANSLATE_NOOP("TfrmEditLanguageList", "言語一覧"));
    tntgbxLangList->setObjectName(QStringLiteral("tntgbxLangList"));
    tntgbxLangList->setFixedWidth(150);
    tntlstLangList = new QListWidget(tntgbxLangList);
    tntlstLangList->setObjectName(QStringLiteral("tntlstLangList"));
    // With single selection, Selected reports at most one row.
    tntlstLangList->setSelectionMode(QAbstractItemView::SingleSelection);
    tntspdbtnUp = MakeArrowButton("tntspdbtnUp", ":/toolbar/up_16.png");
    tntspdbtnDown = MakeArrowButton("tntspdbtnDown", ":/toolbar/down_16.png");
    auto* arrows = new QVBoxLayout;
    arrows->addWidget(tntspdbtnUp);
    arrows->addWidget(tntspdbtnDown);
    arrows->addStretch(1);
    auto* layout = new QHBoxLayout(tntgbxLangList);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tntlstLangList, 1);
    layout->addLayout(arrows);
    return tntgbxLangList;
}

QToolButton* TfrmEditLanguageList::MakeArrowButton(const char* name, const char* picture) {
    auto* button = new QToolButton(tntgbxLangList);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);  // flat until the pointer is over it
    button->setIcon(QIcon(QString::fromLatin1(picture)));
    button->setIconSize(QSize(16, 16));
    return button;
}

void TfrmEditLanguageList::BindHandlers() {
    const auto bind = [this](QAbstractButton* button, void (TfrmEditLanguageList::*handler)()) {
        // Each click runs its handler through a member pointer inside Guarded.
        connect(button, &QAbstractButton::clicked, this, [this, handler] { TQvApplication::Guarded([this, handler] { (this->*handler)(); }); });
    };
    bind(tntspdbtnUp, &TfrmEditLanguageList::tntspdbtnUpClick);
    bind(tntspdbtnDown, &TfrmEditLanguageList::tntspdbtnDownClick);
    bind(tntbtnAddLang, &TfrmEditLanguageList::tntbtnAddLangClick);
    bind(tntbtnChangeLang, &TfrmEditLanguageList::tntbtnChangeLangClick);
    bind(tntbtnDeleteLang, &TfrmEditLanguageList::tntbtnDeleteLangClick);
    bind(tntbtnRefTemplate, &TfrmEditLanguageList::tntbtnRefTemplateClick);
    connect(tntbtnClose, &QPushButton::clicked, this, &QDialog::accept);
    // A click on the language already selected copies its name again, as does a new selection.
    connect(tntlstLangList, &QListWidget::itemSelectionChanged, this, &TfrmEditLanguageList::tntlstLangListClick);
    connect(tntlstLangList, &QListWidget::itemClicked, this, &TfrmEditLanguageList::tntlstLangListClick);
    // textChanged also fires when a list click copies a name into the field, so selecting any
    // language enables Add and Change.
    connect(tnttxtLangName, &QLineEdit::textChanged, this, &TfrmEditLanguageList::ChangedEvent);
}

// --- the languages

void TfrmEditLanguageList::SetLanguages(const QStringList& names, std::vector<std::u16string> sysTexts,
                                        std::vector<std::u16string> readmeTexts) {
    FSysTexts = std::move(sysTexts);
    FReadmeTexts = std::move(readmeTexts);
    // Resizing to the name count keeps the three lists parallel: with 3 names and 2 system texts,
    // the third language gets an empty text, and any texts beyond the last name are dropped.
    FSysTexts.resize(size_t(names.size()));
    FReadmeTexts.resize(size_t(names.size()));
    // The blocker keeps the clear and the refill from emitting itemSelectionChanged, so the name
    // field is not overwritten.
    const QSignalBlocker quiet(tntlstLangList);
    tntlstLangList->clear();
    tntlstLangList->addItems(names);
    FChanged = false;
}

QStringList TfrmEditLanguageList::Names() const {
    QStringList names;
    for (int i = 0; i < tntlstLangList->count(); ++i) names << tntlstLangList->item(i)->text();
    return names;
}

int TfrmEditLanguageList::Selected() const {
    const QListWidgetItem* item = tntlstLangList->currentItem();
    // A current row that is not selected counts as no selection and gives -1.
    return item && item->isSelected() ? tntlstLangList->currentRow() : -1;
}

void TfrmEditLanguageList::SelectRow(int row) {
    // Moving the selection from the program is not a click: the name field keeps its text.
    const QSignalBlocker quiet(tntlstLangList);
    // ClearAndSelect makes the row both current and the only selected row.
    tntlstLangList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

// Callers pass two rows that are in range. The texts are swapped rather than the items moved; the
// selection follows the moved language, so after Exchange(2, 1) row 1 is selected.
void TfrmEditLanguageList::Exchange(int row, int other) {
    QListWidgetItem* a = tntlstLangList->item(row);
    QListWidgetItem* b = tntlstLangList->item(other);
    const QString name = a->text();
    a->setText(b->text());
    b->setText(name);
    std::swap(FSysTexts[size_t(row)], FSysTexts[size_t(other)]);
    std::swap(FReadmeTexts[size_t(row)], FReadmeTexts[size_t(other)]);
    SelectRow(other);
    FChanged = true;
}

// --- the template list

QStringList TfrmEditLanguageList::Templates() const {
    QStringList names;
    for (int i = 0; i < tntcboTemplate->count(); ++i) names << tntcboTemplate->itemText(i);
    return names;
}

void TfrmEditLanguageList::AddTemplate(const QString& name) { tntcboTemplate->addItem(name); }

bool TfrmEditLanguageList::HasTemplate(const QString& name) const {
    // Names are compared without case, so "A.dat" and "a.DAT" count as the same template and the
    // combo does not get a duplicate.
    for (const QString& entry : Templates())
        if (SameTextIgnoreCase(entry.toStdU16String(), name.toStdU16String())) return true;
    return false;
}

std::string TfrmEditLanguageList::TemplateFile(const QString& name) const {
    // Returns an empty path when the resolved file does not exist, and the callers treat that as
    // no template.
    const std::string path = ResolveTemplatePath(QToPath(name), FProgramDir);
    return FileExists(path) ? path : std::string();
}

// --- handlers

void TfrmEditLanguageList::tntlstLangListClick() {
    const int row = Selected();
    // Without a selection the name field keeps its text.
    if (row >= 0) tnttxtLangName->setText(tntlstLangList->item(row)->text());
}

void TfrmEditLanguageList::ChangedEvent() {
    // Clearing the field leaves the buttons in their current state; it does not disable them.
    if (tnttxtLangName->text().isEmpty()) return;
    tntbtnAddLang->setEnabled(true);
    tntbtnChangeLang->setEnabled(true);
}

void TfrmEditLanguageList::tntspdbtnUpClick() {
    const int row = Selected();
    // Row 0 has nothing above it, and -1 (no selection) is excluded by the same test.
    if (row > 0) Exchange(row, row - 1);
}

void TfrmEditLanguageList::tntspdbtnDownClick() {
    const int row = Selected();
    // The last row has nothing below it, so only rows before count - 1 can move down.
    if (row >= 0 && row + 1 < tntlstLangList->count()) Exchange(row, row + 1);
}

void TfrmEditLanguageList::tntbtnDeleteLangClick() {
    const int row = Selected();
    // The program beeps when nothing is selected or only one language is left, so this button can
    // never empty the list.
    if (row < 0 || tntlstLangList->count() <= 1) {
        Seams().Beep();
        return;
    }
    // The blocker keeps the removal from firing tntlstLangListClick.
    const QSignalBlocker quiet(tntlstLangList);
    // takeItem only detaches the item from the list; delete then frees it.
    delete tntlstLangList->takeItem(row);
    FSysTexts.erase(FSysTexts.begin() + row);
    FReadmeTexts.erase(FReadmeTexts.begin() + row);
    // As after a deletion in a plain list box, no language is selected.
    tntlstLangList->setCurrentRow(-1);
    FChanged = true;
}

void TfrmEditLanguageList::tntbtnAddLangClick() {
    // The name goes in first with both texts empty, so the lists stay parallel even when the
    // template cannot be read.
    tntlstLangList->addItem(OneLineName(tnttxtLangName->text()));
    FSysTexts.emplace_back();
    FReadmeTexts.emplace_back();
    const QString name = tntcboTemplate->currentText();
    const std::string file = TemplateFile(name);
    // When the template is not found, the system text becomes kMissingTemplateText, the readme
    // text stays empty, and the combo is left unchanged.
    if (file.empty()) {
        FSysTexts.back() = kMissingTemplateText;
    } else {
        // A found template that is not yet listed goes in at the top. setEditText keeps the field
        // showing the typed name after the insertion.
        if (!HasTemplate(name)) {
            tntcboTemplate->insertItem(0, name);
            tntcboTemplate->setEditText(name);
        }
        FSysTexts.back() = ReadTemplateText(file);
    }
    FChanged = true;
}

void TfrmEditLanguageList::tntbtnChangeLangClick() {
    const int row = Selected();
    // Without a selection nothing happens and there is no beep, unlike Delete.
    if (row < 0) return;
    tntlstLangList->item(row)->setText(OneLineName(tnttxtLangName->text()));
    const std::string file = TemplateFile(tntcboTemplate->currentText());
    // A missing template keeps the row's old system text, and the readme text is never touched
    // here.
    if (!file.empty()) FSysTexts[size_t(row)] = ReadTemplateText(file);
    FChanged = true;
}

void TfrmEditLanguageList::tntbtnRefTemplateClick() {
    // Execute is true only when the user confirms a file. The file name replaces the field text;
    // it joins the combo list only when Add finds the file.
    if (tntodlRefTemplate.Execute()) tntcboTemplate->setEditText(tntodlRefTemplate.FileName());
}

void TfrmEditLanguageList::ddTemplateFileDrop(const QStringList& files) {
    // Only the first dropped file is used.
    if (!files.isEmpty()) tntcboTemplate->setEditText(files.front());
}

}  // namespace qv
