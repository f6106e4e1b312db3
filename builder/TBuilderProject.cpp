/*
 * Keeps the project's own fields and mirrors the rest into the info and language pages; loading
 * and saving are handed to TProjectLoader and TProjectSaver, which work back through this object.
 * The language texts live in two parallel arrays indexed like the page's language selector. The
 * page shows one language at a time, so its texts must be copied back with LanguagePageToData or
 * StoreEditedPage before the selection moves; ShowSelectedLanguage then fills the page from the
 * arrays. Each change of the modified state is pushed to the view at once, together with the
 * project path.
 */
#include "builder/TBuilderProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "builder/BuilderResources.h"
#include "builder/TBannerEditor.h"
#include "builder/TIconFileBatch.h"
#include "builder/TIconRow.h"
#include "builder/TLanguagePage.h"
#include "builder/TPackageIconView.h"
#include "builder/TPackageInfoPage.h"
#include "builder/TProjectLoader.h"
#include "builder/TProjectSaver.h"
#include "builder/TProjectView.h"
#include "platform/Errors.h"
#include "platform/text/TUnicodeStringList.h"
#include "platform/qt/TSystemSeams.h"

namespace qv {
namespace {

// The icon folder a new project starts with, written into the info page by Reset.
constexpr char kNewIconDir[] = "icon/";

// The four languages of a new project: name, read-me text and template file.
struct TDefaultLanguage {
    const char* Name;
    const char* Readme;
    const char* Template;
};
// DefaultTemplates and SetDefaultLanguages both walk this table in order, so the first entry is
// the language selected after Reset, and names, texts and templates share their indices.
constexpr TDefaultLanguage kDefaultLanguages[] = {
    {"日本語", "ここにパッケージの説明文を書きます。", "japanese_sys.dat"},
    {"English", "Thanks for use of our icon.", "english_sys.dat"},
    {"한국어", "나의 아이콘을 이용 받아 감사 드리겠습니다.", "korean_sys.dat"},
    {"中文(简体字)", "承蒙利用感谢我的图标。", "chinese_sys.dat"},
};

// Converts a UTF-8 literal through QString into the UTF-16 form the text arrays hold.
std::u16string U16(const char* utf8) { return QString::fromUtf8(utf8).toStdU16String(); }

}  // namespace

std::vector<std::string> TBuilderProject::DefaultTemplates() {
    std::vector<std::string> names;
    for (const TDefaultLanguage& language : kDefaultLanguages) names.emplace_back(language.Template);
    return names;
}

TBuilderProject::TBuilderProject(std::string programDir, TPackageInfoPage& info, TLanguagePage& language,
                                 TProjectView& view)
    : FProgramDir(std::move(programDir)), FInfo(info), FLanguage(language), FView(view) {}

// --- new, open, save

void TBuilderProject::SetDefaultLanguages() {
    // All three sequences grow in the same loop, so index i of each refers to the same table
    // entry.
    QStringList names;
    std::vector<std::u16string> sysTexts, readmeTexts;
    for (const TDefaultLanguage& language : kDefaultLanguages) {
        names << QString::fromUtf8(language.Name);
        readmeTexts.push_back(U16(language.Readme));
        // A template that is missing or unreadable gives a language with empty texts.
        TUnicodeStringList sys;
        try {
            sys.LoadFromFile(FProgramDir + language.Template);
        } catch (const EQVError&) {
            // After a failed load the list is cleared, so Text() gives an empty string for this
            // language whatever the list held when the load threw.
            sys.Clear();
        }
        sysTexts.push_back(sys.Text());
    }
    // Unlike SetLanguages, this does not fill the page from the arrays.
    FillLanguages(names, std::move(sysTexts), std::move(readmeTexts));
}

void TBuilderProject::Reset() {
    FProjectPath = kNewProjectPath;
    FVersionInfoFile.clear();
    FOutputDir.clear();
    // The package icon of a new project comes from a built-in resource and is shown straight away.
    FPackageIcon.LoadFromResourceName(kDefaultPackageIconResource);
    ShowPackageIcon();
    FInfo.txtPackageTitle->setText(QStringLiteral("New Package"));
    FInfo.chkMakeAgree->setChecked(false);
    FInfo.cboColorDepth->setCurrentIndex(TPackageInfoPage::kDefaultColorDepth);
    FInfo.cboIconSize->setCurrentIndex(TPackageInfoPage::kDefaultIconSize);
    FInfo.txtIconDir->setText(QString::fromLatin1(kNewIconDir));
    // The result, whether a banner existed, is not needed here; after the call there is no banner.
    DeleteBanner();
    FInfo.cboBannerURL->setEditText(QString());
    RemoveIconRows();
    SetDefaultLanguages();
}

// A short-lived loader works on this project; the result is the loader's, true only when the whole
// file set was read.
bool TBuilderProject::Load(const std::string& path) { return TProjectLoader(*this).Load(path); }

void TBuilderProject::Save(const std::string& path, bool temporary) { TProjectSaver(*this).Save(path, temporary); }

// --- the modified state

void TBuilderProject::ShowState() { FView.ShowProjectState(FProjectPath, FModified); }

// The view is told at once, so the title and status bar follow FModified.
void TBuilderProject::SetModified() {
    FModified = true;
    ShowState();
}

void TBuilderProject::SetLangModified() {
    // Records that the page differs from the arrays, so the next StoreEditedPage copies it back.
    FLangPageEdited = true;
    SetModified();
}

// FLangPageEdited stays set: page edits not yet stored are still copied by the next
// StoreEditedPage.
void TBuilderProject::SetSaved() {
    FModified = false;
    ShowState();
}

// --- languages

int TBuilderProject::SelectedLanguage() const {
    const int j = FLanguage.tntcboLanguage->currentIndex();
    // With four languages and the third selected this gives 2. An empty selector gives -1, and so
    // does an index past either array (five names but four texts, say), so no caller indexes out
    // of range.
    return j >= 0 && size_t(j) < FSysTexts.size() && size_t(j) < FReadmeTexts.size() ? j : -1;
}

void TBuilderProject::DataToLanguagePage() {
    const int j = SelectedLanguage();
    // With no valid selection the page keeps whatever it showed.
    if (j >= 0) FLanguage.SetTexts(FSysTexts[size_t(j)], FReadmeTexts[size_t(j)]);
}

void TBuilderProject::LanguagePageToData() {
    const int j = SelectedLanguage();
    if (j < 0) return;
    // Only the selected index is overwritten with the page's current texts.
    FSysTexts[size_t(j)] = FLanguage.SysText();
    FReadmeTexts[size_t(j)] = FLanguage.ReadmeText();
}

void TBuilderProject::StoreEditedPage() {
    // Clearing the flag after copying keeps a second call from copying the same texts again.
    if (!FLangPageEdited) return;
    LanguagePageToData();
    FLangPageEdited = false;
}

void TBuilderProject::ShowSelectedLanguage() {
    // Filling the page counts as an edit; showing another language is none.
    const bool modified = FModified;
    DataToLanguagePage();
    FModified = modified;
}

void TBuilderProject::FillLanguages(const QStringList& names, std::vector<std::u16string> sysTexts,
                                    std::vector<std::u16string> readmeTexts) {
    QComboBox* selector = FLanguage.tntcboLanguage;
    // The selector is refilled first and index 0 is selected only after both arrays are replaced,
    // so a reader of SelectedLanguage at that point finds the new texts; an empty name list leaves
    // no selection.
    selector->clear();
    selector->addItems(names);
    FSysTexts = std::move(sysTexts);
    FReadmeTexts = std::move(readmeTexts);
    selector->setCurrentIndex(0);
}

void TBuilderProject::SetLanguages(const QStringList& names, std::vector<std::u16string> sysTexts,
                                   std::vector<std::u16string> readmeTexts) {
    FillLanguages(names, std::move(sysTexts), std::move(readmeTexts));
    // The page then shows the texts of the first language.
    DataToLanguagePage();
}

QStringList TBuilderProject::LanguageNames() const {
    const QComboBox* selector = FLanguage.tntcboLanguage;
    QStringList names;
    // Names are read back from the selector, whose order matches the text arrays.
    for (int i = 0; i < selector->count(); ++i) names << selector->itemText(i);
    return names;
}

// --- icons

QSize TBuilderProject::ThumbnailSize() const { return FInfo.lvIcon->iconSize(); }

// A file that cannot be read throws from here and leaves no row; this does not mark the project
// modified.
void TBuilderProject::AddIconFile(const std::string& path) { TIconRow::Append(*FInfo.lvIcon, path, ThumbnailSize()); }

void TBuilderProject::AddIconFiles(const std::vector<std::string>& paths) {
    // The batch reads every file before any row joins the list; failures are collected instead of
    // thrown.
    TIconFileBatch batch(ThumbnailSize());
    for (const std::string& path : paths) batch.Add(path);
    // The project is marked modified only when at least one row was added: three paths that all
    // fail give an error box and no change of state.
    if (batch.Rows() > 0) {
        batch.AppendTo(*FInfo.lvIcon);
        SetModified();
    }
    // The box comes after the rows are appended, so the list already shows the files that could be
    // read.
    if (!batch.Failed().empty()) Seams().ShowErrorBox(batch.FailureMessage());
}

void TBuilderProject::RemoveIconRows() { FInfo.lvIcon->clear(); }

// --- package icon and banner

void TBuilderProject::ShowPackageIcon() { TPackageIconView::Show(FPackageIcon, *FInfo.imgMainIcon); }

void TBuilderProject::LoadPackageIcon(const std::string& path) {
    // The icon is shown and the project marked modified only after Replace returns.
    TPackageIconView::Replace(FPackageIcon, path);
    ShowPackageIcon();
    SetModified();
}

// Unlike LoadPackageIcon, this does not mark the project modified.
void TBuilderProject::SetPackageIcon(TQVIcon icon, const std::string& file) {
    FPackageIcon = std::move(icon);
    FView.PackageIconRead(file);
    ShowPackageIcon();
}

void TBuilderProject::LoadBannerImage(const std::string& path) {
    DrawBannerFile(path);
    SetModified();
}

// Each call wraps FBannerImage and its label in a short-lived editor; the image itself persists in
// the project between calls.
void TBuilderProject::DrawBannerFile(const std::string& path) { TBannerEditor(FBannerImage, *FInfo.imgBannerImage).Load(path); }

void TBuilderProject::DrawBanner(const QImage& picture) { TBannerEditor(FBannerImage, *FInfo.imgBannerImage).Draw(picture); }

bool TBuilderProject::DeleteBanner() { return TBannerEditor(FBannerImage, *FInfo.imgBannerImage).Delete(); }

}  // namespace qv
