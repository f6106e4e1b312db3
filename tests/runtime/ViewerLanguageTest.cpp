// The language application: the read-me and texts of the chosen language, the fall-backs, the
// controls that are refonted and those that are not, keys kept across languages, the encodings.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "common/ui/qvMessageDlgFormW.h"
#include "platform/text/CodePage.h"
#include "ViewerTestSupport.h"

namespace qv::test {
namespace {

// Fixture for the language tests: SetUp writes a package named P with one icon and
// agreebutton=False, and each test writes its own language lists before building, so the build
// carries them.
class ViewerLanguageTest : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        FProject.WriteInfo({"packname=P", "agreebutton=False", "iconcount=1", "iconname0=a.ico"});
    }
    // Writes demo_lang<n>_sys.txt and demo_lang<n>_readme.txt. For example, index 1 gives
    // demo_lang1_sys.txt, which the built package holds as the LANG1_SYS and LANG1_README
    // resources that later tests remove by name.
    void WriteLanguage(int index, const std::u16string& sys, const std::u16string& readme) {
        const std::string n = std::to_string(index);
        FProject.WriteUnicodeList("demo_lang" + n + "_sys.txt", sys);
        FProject.WriteUnicodeList("demo_lang" + n + "_readme.txt", readme);
    }
    // The captions come in the order Buttons() returns them, so the ten-entry lists compared below
    // depend on that order as well as on the texts.
    QStringList MessageCaptions() const {
        QStringList captions;
        for (QPushButton* b : frmqvMessageDlgFormW->Buttons()) captions << b->text();
        return captions;
    }
};

// Every key the first test checks, each line ending in CRLF, plus unknownkey=x, which must be
// ignored without an error box; %s is kept as written, not formatted.
const std::u16string kFirst =
    u"labeldragdrop=ドラッグして\r\nlabeldragor=または\r\nbuttoncopyto=コピー\r\ncheckselectonly=選択のみ\r\n"
    u"buttonbrowse=参照\r\nbuttonstart=開始\r\nbuttonagree=同意\r\nconfirmmakefolder=作る %s?\r\n"
    u"errormakefolder=作れない %s\r\nbuttonYes=はい!\r\nbuttonNo=いいえ!\r\nbuttonCancel=やめる\r\n"
    u"buttonNoToAll=全部いいえ\r\nbuttonYesToAll=全部はい\r\nconfirmoverwrite=上書き %s?\r\n"
    u"errormakefile=書けない %s\r\ntitleconfirm=確認\r\ntitleerror=エラー\r\nfontname=DejaVu Serif\r\n"
    u"fontsize=11\r\nunknownkey=x\r\n";

TEST_F(ViewerLanguageTest, TheFirstShowingAppliesTheFirstLanguageEverywhere) {
    WriteLanguage(0, kFirst, u"最初の言語\r\n2 行目\r\n");
    BuildAndOpen();
    ASSERT_TRUE(ErrorBoxes().isEmpty()) << ErrorBoxes().join('\n').toStdString();
    // The readme's CRLF lines come back joined by "\n", with the final line break dropped:
    // "最初の言語\r\n2 行目\r\n" reads as "最初の言語\n2 行目".
    EXPECT_EQ(Form().tnttxtReadme->toPlainText(), "最初の言語\n2 行目");
    EXPECT_EQ(Form().tntlblDragDrop->text(), "ドラッグして");
    EXPECT_EQ(Form().tntlblDragOr->text(), "または");
    EXPECT_EQ(Form().tntbtnCopyTo->text(), "コピー");
    EXPECT_EQ(Form().tntbtnAgree->text(), "同意");
    // The copy dialog's title takes the buttoncopyto text, the same as the button.
    EXPECT_EQ(CopyTo().windowTitle(), "コピー");
    EXPECT_EQ(CopyTo().tntchkSelectOnly->text(), "選択のみ");
    EXPECT_EQ(CopyTo().tntbtnBrowse->text(), "参照");
    EXPECT_EQ(CopyTo().tntbtnStart->text(), "開始");
    EXPECT_EQ(CopyTo().Texts().FConfirmMakeFolderText, "作る %s?");
    EXPECT_EQ(CopyTo().Texts().FErrorMakeFolderText, "作れない %s");
    EXPECT_EQ(CopyTo().Texts().FConfirmOverwriteText, "上書き %s?");
    EXPECT_EQ(CopyTo().Texts().FTitleConfirmText, "確認");
    EXPECT_EQ(CopyTo().Texts().FTitleErrorText, "エラー");
    // errormakefile lands on the main form, not in the copy dialog's Texts.
    EXPECT_EQ(Form().ErrorMakeFileText(), "書けない %s");
    // Five captions of the message dialog are the language's; the others keep the form's.
    EXPECT_EQ(MessageCaptions(), (QStringList{"はい!", "いいえ!", "OK", "やめる", "中止(&A)", "再試行(&R)", "無視(&I)",
                                              "すべて(&A)", "全部いいえ", "全部はい"}));
}

TEST_F(ViewerLanguageTest, FontsChangeOnLabelsReadmeButtonsAndCheckBoxesOnly) {
    WriteLanguage(0, u"fontname=DejaVu Serif\r\nfontsize=11\r\n", u"r");
    // Create builds without showing, so these are the design fonts; show() below is the first
    // showing that applies the language.
    Create(Build());
    const QFont langFont = Form().tntlblLang->font();
    const QFont comboFont = Form().tntcboIconPackLang->font();
    const QFont listFont = Form().tntlvIcon->font();
    const QFont pathFont = CopyTo().tnttxtFilePath->font();
    const QFont progressFont = CopyTo().tntpgbCopyTo->font();
    const QFont dialogFont = frmqvMessageDlgFormW->btnYes->font();
    Form().show();
    ASSERT_TRUE(ErrorBoxes().isEmpty()) << ErrorBoxes().join('\n').toStdString();
    const std::vector<QWidget*> refonted = {Form().tntlblDragDrop, Form().tntlblDragOr, Form().tnttxtReadme,
                                            Form().tntbtnCopyTo,   Form().tntbtnAgree,  CopyTo().tntchkSelectOnly,
                                            CopyTo().tntbtnBrowse, CopyTo().tntbtnStart};
    for (QWidget* w : refonted) {
        EXPECT_EQ(w->font().family(), "DejaVu Serif") << w->objectName().toStdString();
        EXPECT_EQ(w->font().pointSize(), 11) << w->objectName().toStdString();
    }
    // The whole QFont is compared, so a change of size, weight or family on any of these controls
    // fails.
    EXPECT_EQ(Form().tntlblLang->font(), langFont);
    EXPECT_EQ(Form().tntcboIconPackLang->font(), comboFont);
    EXPECT_EQ(Form().tntlvIcon->font(), listFont);
    EXPECT_EQ(CopyTo().tnttxtFilePath->font(), pathFont);
    EXPECT_EQ(CopyTo().tntpgbCopyTo->font(), progressFont);
    EXPECT_EQ(frmqvMessageDlgFormW->btnYes->font(), dialogFont);
    // Labels size themselves to their new font; the right-justified one keeps its right edge.
    EXPECT_EQ(Form().tntlblDragDrop->size(), Form().tntlblDragDrop->sizeHint());
}

TEST_F(ViewerLanguageTest, KeysALanguageDoesNotGiveKeepThePreviousLanguagesValues) {
    WriteLanguage(0, kFirst, u"first");
    // Language 1 gives labeldragor, labeldragdrop twice, and two lines that only look like
    // buttoncopyto; it gives no font keys.
    WriteLanguage(1,
                  u"labeldragor=or\r\nButtonCopyTo=wrong case\r\nbuttoncopyto =blank before\r\n"
                  u"labeldragdrop=once\r\nlabeldragdrop=twice\r\n",
                  u"second");
    BuildAndOpen();
    PickLanguage(1);
    ASSERT_TRUE(ErrorBoxes().isEmpty()) << ErrorBoxes().join('\n').toStdString();
    EXPECT_EQ(Form().tnttxtReadme->toPlainText(), "second");
    EXPECT_EQ(Form().tntlblDragOr->text(), "or");
    EXPECT_EQ(Form().tntlblDragDrop->text(), "twice");  // the last of a key given twice
    // Keys match exactly, so neither the upper-case key nor the key with a blank before "="
    // replaces language 0's value.
    EXPECT_EQ(Form().tntbtnCopyTo->text(), "コピー");   // other letter case, blank before "=": no key
    EXPECT_EQ(CopyTo().windowTitle(), "コピー");
    // Language 1 names no font, so the font applied by language 0 stays.
    EXPECT_EQ(Form().tntbtnCopyTo->font().family(), "DejaVu Serif");  // fonts kept too
    EXPECT_EQ(frmqvMessageDlgFormW->btnYes->text(), "はい!");
    // Switching back restores every value, because language 0 gives all its keys again.
    PickLanguage(0);
    EXPECT_EQ(Form().tntlblDragOr->text(), "または");
    EXPECT_EQ(Form().tnttxtReadme->toPlainText(), "first");
}

TEST_F(ViewerLanguageTest, WithoutAnyTextTheDesignCaptionsStay) {
    WriteLanguage(0, u"", u"");
    BuildAndOpen();
    ASSERT_TRUE(ErrorBoxes().isEmpty()) << ErrorBoxes().join('\n').toStdString();
    // With no keys, each caption stays the text set at design time.
    EXPECT_EQ(Form().tntlblDragDrop->text(), "tntlblDragDrop");
    EXPECT_EQ(Form().tntlblDragOr->text(), "tntlblDragOr");
    EXPECT_EQ(Form().tntbtnCopyTo->text(), "tntbtncopyto");
    EXPECT_EQ(Form().tntbtnAgree->text(), "tntbtnAgree");
    EXPECT_EQ(CopyTo().windowTitle(), "tntfrmIconPackCopyTo");
    EXPECT_EQ(CopyTo().tntchkSelectOnly->text(), "tntchkSelectOnly");
    EXPECT_EQ(CopyTo().tntbtnBrowse->text(), "tntbtnBrowse");
    EXPECT_EQ(CopyTo().tntbtnStart->text(), "tntbtnStart");
    EXPECT_EQ(CopyTo().Texts().FConfirmOverwriteText, "");
    EXPECT_EQ(Form().ErrorMakeFileText(), "");
    // Yes and No keep the dialog's own accelerator captions when the language gives none.
    EXPECT_EQ(MessageCaptions().mid(0, 2), (QStringList{"はい(&Y)", "いいえ(&N)"}));
    // Without a fontsize key the readme keeps its 13-pixel design size.
    EXPECT_EQ(Form().tnttxtReadme->font().pixelSize(), 13);
}

TEST_F(ViewerLanguageTest, ABadFontSizeEndsTheApplicationKeepingTheLinesBeforeIt) {
    WriteLanguage(0, u"labeldragdrop=before\r\nfontsize=big\r\nlabeldragor=after\r\n", u"readme");
    BuildAndOpen();
    // The failed integer conversion is reported with its message; labeldragdrop, read before it,
    // is applied, while labeldragor, after it, is never read.
    EXPECT_EQ(ErrorBoxes(), QStringList{"'big' is not a valid integer value"});
    EXPECT_EQ(Form().tnttxtReadme->toPlainText(), "readme");
    EXPECT_EQ(Form().tntlblDragDrop->text(), "before");
    EXPECT_EQ(Form().tntlblDragOr->text(), "tntlblDragOr");
}

TEST_F(ViewerLanguageTest, AMissingReadmeOrTextResourceIsReportedAndLeavesWhatWasThere) {
    WriteLanguage(0, u"labeldragdrop=zero\r\n", u"readme zero");
    WriteLanguage(1, u"labeldragdrop=one\r\n", u"readme one");
    const std::string package = Build();
    // Only the readme of language 1 is removed; its sys list is still in the package.
    EditPackage(package, [](TResources& r) { RemoveResource(r, RT_RCDATA, "LANG1_README"); });
    Open(package);
    PickLanguage(1);
    ASSERT_EQ(ErrorBoxes().size(), 1);
    EXPECT_TRUE(ErrorBoxes()[0].contains("LANG1_README")) << ErrorBoxes()[0].toStdString();
    // A missing readme stops the switch before the texts: both the readme and the label keep
    // language 0's values.
    EXPECT_EQ(Form().tnttxtReadme->toPlainText(), "readme zero");
    EXPECT_EQ(Form().tntlblDragDrop->text(), "zero");

    EditPackage(package, [](TResources& r) {
        SetRawData(r, "LANG1_README", Utf16Text(u"readme one"));
        RemoveResource(r, RT_RCDATA, "LANG1_SYS");
    });
    // Clearing the calls makes ErrorBoxes() count only the boxes of the second opening.
    FSeams.ClearCalls();
    Open(package);
    PickLanguage(1);
    ASSERT_EQ(ErrorBoxes().size(), 1);
    EXPECT_TRUE(ErrorBoxes()[0].contains("LANG1_SYS")) << ErrorBoxes()[0].toStdString();
    // This time the readme switches but the label does not, so the readme is applied before the
    // sys list is looked up.
    EXPECT_EQ(Form().tnttxtReadme->toPlainText(), "readme one");
    EXPECT_EQ(Form().tntlblDragDrop->text(), "zero");
}

TEST_F(ViewerLanguageTest, AnEmptyLanguageListSelectsNothingAndTheFirstShowingFindsNoTexts) {
    const std::string package = Build();
    // An empty language list leaves the combo with no entries and index -1.
    EditPackage(package, [](TResources& r) { SetRawData(r, "ICONPACKLANG", Utf16Text(u"")); });
    Open(package);
    EXPECT_EQ(Form().tntcboIconPackLang->count(), 0);
    EXPECT_EQ(Form().tntcboIconPackLang->currentIndex(), -1);
    ASSERT_EQ(ErrorBoxes().size(), 1);
    // The resource name is built from index -1, giving LANG-1_README; only one box appears, so the
    // sys list is not looked up after the readme fails.
    EXPECT_TRUE(ErrorBoxes()[0].contains("LANG-1_README")) << ErrorBoxes()[0].toStdString();
    EXPECT_EQ(Form().tntlblDragDrop->text(), "tntlblDragDrop");
    EXPECT_EQ(Form().tntlvIcon->count(), 1);  // the window is otherwise complete
}

TEST_F(ViewerLanguageTest, TheThreeEncodingsReadAsTheSameText) {
    const std::string package = Build();
    const std::u16string sys = u"labeldragdrop=ドラッグ\r\nbuttonagree=同意 ✓\r\n";
    struct Case {
        const char* what;
        Bytes data;
    } cases[] = {
        {"UTF-8 with its mark",
         [&] {
             // A UTF-8 byte-order mark EF BB BF, followed by the text's UTF-8 bytes.
             Bytes b{0xEF, 0xBB, 0xBF};
             const std::string utf8 = UnicodeToUtf8(sys);
             b.insert(b.end(), utf8.begin(), utf8.end());
             return b;
         }()},
        {"UTF-16BE with its mark",
         [&] {
             // A big-endian mark FE FF, followed by the text as big-endian UTF-16.
             Bytes b{0xFE, 0xFF};
             AppendUtf16BE(sys, b);
             return b;
         }()},
        {"the system code page", AnsiText(UnicodeToAnsi(sys))},
        {"UTF-16LE with its mark", Utf16Text(sys)},
    };
    // The code-page case has no mark, so with a UTF-8 system code page its bytes are the UTF-8
    // case's bytes without the mark.
    ASSERT_TRUE(SystemCodePageIsUtf8()) << "the tests run in a UTF-8 (or C) locale";
    for (const Case& c : cases) {
        EditPackage(package, [&](TResources& r) {
            // The same bytes go into both resources, so the readme shows the sys lines as plain
            // text, with the trailing CRLF dropped.
            SetRawData(r, "LANG0_SYS", c.data);
            SetRawData(r, "LANG0_README", c.data);
        });
        // The package is reopened for each case, so each case's texts are read fresh from the
        // edited resources.
        Open(package);
        EXPECT_TRUE(ErrorBoxes().isEmpty()) << c.what;
        EXPECT_EQ(Form().tntlblDragDrop->text(), "ドラッグ") << c.what;
        EXPECT_EQ(Form().tntbtnAgree->text(), "同意 ✓") << c.what;
        EXPECT_EQ(Form().tnttxtReadme->toPlainText(), "labeldragdrop=ドラッグ\nbuttonagree=同意 ✓") << c.what;
    }
}

}  // namespace
}  // namespace qv::test
