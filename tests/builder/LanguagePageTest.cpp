// The language page's rows and the conversion between them and a language's interface text;
// the four language templates delivered beside the builder.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "builder/TLanguagePage.h"
#include "builder/core/LanguageTextKeys.h"
#include "platform/os/FileIO.h"
#include "platform/text/TUnicodeStringList.h"
#include "tests/builder/BuilderWindowFixture.h"

namespace qv {
namespace {

using test::BuilderWindowTest;
using test::Find;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Switches the main tabs to index 1 and lets events run once, so the page is laid out before any
// position is measured.
TEST_F(BuilderWindowTest, EveryRowHasItsLabelBesideItsField) {
    auto w = MakeWindow();
    Find<QTabWidget>(*w, "pgcMain")->setCurrentIndex(1);
    QTest::qWait(1);
    TLanguagePage& page = *Find<TLanguagePage>(*w, "tbsLanguage");
    EXPECT_EQ(page.wseFontSize->minimum(), 8);
    EXPECT_EQ(page.wseFontSize->maximum(), 36);
    EXPECT_EQ(page.wseFontSize->singleStep(), 1);
    EXPECT_EQ(page.tntbtnRefFontName->text(), U("フォント(&F)..."));
    EXPECT_EQ(page.tntbtnAddLang->text(), U("編集(&E)..."));
    EXPECT_FALSE(page.tntcboLanguage->isEditable());
    EXPECT_EQ(page.FieldsWidth(), 376);
    // For each entry of the key table, the field is found by the control name the table gives and
    // the label by its exact text. The label must be right-aligned, and its vertical centre must
    // lie within 4 pixels of the field's: a label at y 100 beside a field at 103 passes, one
    // beside 105 fails.
    for (const TLanguageTextKey& key : LanguageTextKeys()) {
        SCOPED_TRACE(key.Key);
        QWidget* field = page.findChild<QWidget*>(QString::fromLatin1(key.ControlName));
        ASSERT_NE(field, nullptr);
        QLabel* label = nullptr;
        // If two labels share the text, the last one found is the one checked.
        for (QLabel* l : page.findChildren<QLabel*>())
            if (l->text() == U(key.Label)) label = l;
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->alignment() & Qt::AlignRight);
        const int labelRow = label->mapTo(&page, label->rect().center()).y();
        const int fieldRow = field->mapTo(&page, field->rect().center()).y();
        EXPECT_LE(std::abs(labelRow - fieldRow), 4);
    }
}

TEST_F(BuilderWindowTest, PageToDataWritesTheKeysInOrderAndLeavesEmptyOnesOut) {
    auto w = MakeWindow();
    TLanguagePage& page = *Find<TLanguagePage>(*w, "tbsLanguage");
    // Starts from empty language and readme texts, so only the values set below can reach the
    // output.
    page.SetTexts(u"", u"");
    page.wseFontSize->setValue(20);
    page.TextField(17)->setText(QStringLiteral("Error"));
    page.TextField(0)->setText(QStringLiteral("Drop = here"));
    page.tnttxtReadme->setPlainText(QStringLiteral("a\nb"));
    w->LanguagePageToData();
    // Lines follow the key table's order, not the order the fields were set: fontsize, then field
    // 0's key, then field 17's. Each line is key=value ending in CRLF, and the value is copied
    // whole even when it holds " = ". Keys whose fields are empty, such as the font name here, are
    // left out.
    EXPECT_EQ(w->Project().SysTexts()[0], u"fontsize=20\r\nlabeldragdrop=Drop = here\r\ntitleerror=Error\r\n");
    // Readme newlines become CRLF, and no line end is added after the last line.
    EXPECT_EQ(w->Project().ReadmeTexts()[0], u"a\r\nb");
}

TEST_F(BuilderWindowTest, DataToPageReadsKeysWithoutRegardToCase) {
    auto w = MakeWindow();
    TLanguagePage& page = *Find<TLanguagePage>(*w, "tbsLanguage");
    // Each case holds the language text given to the page and the font name and size the page
    // should show afterwards.
    struct TCase {
        std::u16string Text;
        QString FontName;
        int FontSize;
    } cases[] = {
        {u"FONTNAME=Noto Sans\r\nFontSize=14\r\nbuttonyes=Ja\r\nunknown=x\r\n", QStringLiteral("Noto Sans"), 14},
        {u"fontsize=big\r\n", QString(), 9},
        {u"fontsize=99\r\n", QString(), 36},
        {u"", QString(), 9},
    };
    // The cases run in turn on one page, so each must also clear what the one before set: the
    // second case expects an empty font name after the first set Noto Sans. A size that is not a
    // number falls to 9, and 99 is held to the spin box maximum of 36.
    for (const TCase& c : cases) {
        // The readme's CRLF line ends come back as bare newlines in the editor.
        page.SetTexts(c.Text, u"read\r\nme\r\n");
        EXPECT_EQ(page.tnttxtFontName->text(), c.FontName);
        EXPECT_EQ(page.wseFontSize->value(), c.FontSize);
        EXPECT_EQ(page.tnttxtReadme->toPlainText(), QStringLiteral("read\nme\n"));
    }
    // Reloads the first case so the text fields hold its values for the checks below.
    page.SetTexts(cases[0].Text, u"");
    EXPECT_EQ(page.TextField(9)->text(), QStringLiteral("Ja"));
    EXPECT_EQ(page.TextField(10)->text(), QString());
    // Keys are written back in the table's own spelling, whatever case they were read in.
    EXPECT_EQ(page.SysText(), u"fontname=Noto Sans\r\nfontsize=14\r\nbuttonYes=Ja\r\n") << "unknown keys do not survive";
}

TEST_F(BuilderWindowTest, EveryFieldOfThePageMarksTheLanguageEdited) {
    auto w = MakeWindow();
    TLanguagePage& page = *Find<TLanguagePage>(*w, "tbsLanguage");
    std::vector<std::function<void()>> edits{[&] { page.tnttxtFontName->setText(QStringLiteral("x")); },
                                             [&] { page.wseFontSize->setValue(page.wseFontSize->value() + 1); },
                                             [&] { page.tnttxtReadme->setPlainText(QStringLiteral("x")); }};
    // Adds one edit per text field; i is captured by value so each lambda keeps its own index.
    for (int i = 0; i < kLanguageTextFields; ++i) edits.push_back([&page, i] { page.TextField(i)->setText(QStringLiteral("x")); });
    // Each edit is checked on its own: the project is marked saved and the page stored before it,
    // so the edited mark and the modified flag can come only from that one edit.
    for (size_t i = 0; i < edits.size(); ++i) {
        w->SetSaved();
        w->tntcboLanguageEnter();  // stores the page and clears the edited mark
        ASSERT_FALSE(w->Project().LangPageEdited());
        edits[i]();
        EXPECT_TRUE(w->Project().LangPageEdited()) << "edit " << i;
        EXPECT_TRUE(w->Project().Modified()) << "edit " << i;
    }
}

TEST_F(BuilderWindowTest, TheFontButtonTakesTheChosenFont) {
    auto w = MakeWindow();
    TLanguagePage& page = *Find<TLanguagePage>(*w, "tbsLanguage");
    // Queues the dialog's answer, a 14-point DejaVu Sans, which the button copies into the name
    // field and the size box.
    FSeams.PushFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    page.tntbtnRefFontName->click();
    EXPECT_EQ(page.tnttxtFontName->text(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(page.wseFontSize->value(), 14);
    const std::vector<TSeamCall> fonts = Calls(TSeamKind::ChooseFont);
    ASSERT_EQ(fonts.size(), 1u);
    // The one dialog call receives, as its second argument, a font description that begins with
    // family and size.
    EXPECT_TRUE(fonts[0].Args[1].startsWith(QStringLiteral("Noto Sans CJK JP,9"))) << fonts[0].Args[1].toStdString();
    // A cancelled dialog leaves the name that was there before.
    FSeams.PushFontCancelled();
    page.tntbtnRefFontName->click();
    EXPECT_EQ(page.tnttxtFontName->text(), QStringLiteral("DejaVu Sans"));
}

TEST(LanguageTemplates, EachIsAUnicodeListWithAllTwentyKeys) {
    const std::pair<const char*, const char*> templates[] = {{"japanese_sys.dat", "Noto Sans CJK JP"},
                                                             {"english_sys.dat", "DejaVu Sans"},
                                                             {"korean_sys.dat", "Noto Sans CJK KR"},
                                                             {"chinese_sys.dat", "Noto Sans CJK SC"}};
    // Each template is read from the build's program folder.
    for (const auto& [name, font] : templates) {
        SCOPED_TRACE(name);
        const Bytes file = ReadWholeFile(std::string(QV_BIN_DIR) + "/" + name);
        // The file needs at least two bytes of mark and four of final line end.
        ASSERT_GE(file.size(), 6u);
        // The file opens with the UTF-16 little-endian byte order mark and ends with CR LF as two
        // little-endian units.
        EXPECT_EQ(file[0], 0xFF);
        EXPECT_EQ(file[1], 0xFE);
        EXPECT_EQ(Bytes(file.end() - 4, file.end()), (Bytes{0x0D, 0x00, 0x0A, 0x00}));
        TUnicodeStringList list;
        list.LoadFromBytes(file);
        // There is one line per key and no more: the list's count equals the key table's.
        ASSERT_EQ(list.Count(), kLanguageTextKeys);
        for (int i = 0; i < kLanguageTextKeys; ++i) {
            // Line i names key i in the table's exact spelling, and no value may be empty.
            EXPECT_EQ(list.Names(i), QString::fromLatin1(LanguageTextKeys()[size_t(i)].Key).toStdU16String());
            EXPECT_FALSE(list.ValueFromIndex(i).empty()) << LanguageTextKeys()[size_t(i)].Key;
        }
        // Each template names its own font, and every template uses size 9.
        EXPECT_EQ(list.Values(u"fontname"), QString::fromLatin1(font).toStdU16String());
        EXPECT_EQ(list.Values(u"fontsize"), u"9");
        // These four messages must keep a %s placeholder for the text put into them.
        for (const char16_t* format : {u"confirmmakefolder", u"errormakefolder", u"confirmoverwrite", u"errormakefile"})
            EXPECT_NE(list.Values(format).find(u"%s"), std::u16string::npos);
    }
}

}  // namespace
}  // namespace qv
