// The captions of the viewer's windows as a new user meets them: the command strip's texts side
// by side at any language and font (the window widening where the design is too narrow), window
// titles without mnemonic marks, and every control of a dialog with its own mnemonic in the
// texts a project starts with.
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <fstream>
#include <iterator>
#include <map>

#include "runtime/Mnemonics.h"
#include "ViewerTestSupport.h"

namespace qv::test {
namespace {

// A text file of the repository as text: UTF-16LE after FF FE, else UTF-8.
QString SourceText(const std::string& relative) {
    // A file that cannot be opened yields an empty string, since the iterators then read nothing.
    std::ifstream file(std::string(QV_SOURCE_DIR) + "/" + relative, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // FF FE is the UTF-16LE byte-order mark. It is skipped and the remaining bytes are halved into
    // code units, with an odd trailing byte dropped by the division.
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE)
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2), qsizetype(bytes.size() - 2) / 2);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// The name=value lines of a language text.
std::map<QString, QString> LanguageKeys(const QString& text) {
    std::map<QString, QString> keys;
    // Splitting on CRLF or LF accepts either line ending; empty lines are skipped.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq > 0 skips lines without '=' and lines that begin with it. A later duplicate name
        // overwrites the earlier value.
        if (eq > 0) keys[line.left(eq)] = line.mid(eq + 1);
    }
    return keys;
}

// Each test builds a package whose languages are given texts, then checks how the strip and titles
// lay out in each one.
class ViewerCaptionTest : public ViewerTest {
protected:
    // A package whose languages are the given language texts.
    void OpenLanguages(const std::vector<QString>& texts) {
        // Each text i becomes demo_lang<i>_sys.txt with a one-character read-me of its own, so
        // picking any language raises no missing-text error.
        FProject.WriteInfo({"packname=P", "agreebutton=False", "iconcount=1", "iconname0=a.ico"});
        std::u16string names;
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string n = std::to_string(i);
            FProject.WriteUnicodeList("demo_lang" + n + "_sys.txt", texts[i].toStdU16String());
            FProject.WriteUnicodeList("demo_lang" + n + "_readme.txt", u"r");
            // Names L0, L1, ... follow the order of texts, so combo entry i is texts[i].
            names += u"L" + QString::number(i).toStdU16String() + u"\r\n";
        }
        FProject.WriteUnicodeList("demo_iconpacklang.txt", names);
        BuildAndOpen();
        // This ASSERT ends only the helper; the calling test goes on with whatever opened.
        ASSERT_TRUE(ErrorBoxes().isEmpty()) << ErrorBoxes().join('\n').toStdString();
    }

    // Nothing of the strip overlaps and no text is cut.
    void ExpectStripFits(const char* what) const {
        // Both labels must be exactly their size hints, so neither was shrunk and cut.
        const QRect hint = Form().tntlblDragDrop->geometry();
        const QRect word = Form().tntlblDragOr->geometry();
        const QRect button = Form().tntbtnCopyTo->geometry();
        EXPECT_EQ(hint.size(), Form().tntlblDragDrop->sizeHint()) << what;
        EXPECT_EQ(word.size(), Form().tntlblDragOr->sizeHint()) << what;
        // QRect::right() is left + width - 1, so strict less-than forbids even a shared pixel.
        EXPECT_LT(hint.right(), word.left()) << what;
        EXPECT_LT(word.right(), button.left()) << what;
        EXPECT_GE(button.width(), Form().tntbtnCopyTo->sizeHint().width()) << what;
        // The button may not reach past the panel that holds the strip.
        EXPECT_LE(button.right(), Form().tntpnlDragDrop->width()) << what;
    }
};

// The four templates and both sample texts become languages 0 to 5 of one package, so the strip is
// checked in each.
TEST_F(ViewerCaptionTest, TheStripsTextsOfEveryBundledLanguageFitSideBySide) {
    struct Case {
        const char* file;
    } cases[] = {{"builder/templates/japanese_sys.txt"}, {"builder/templates/english_sys.txt"},
                 {"builder/templates/korean_sys.txt"},   {"builder/templates/chinese_sys.txt"},
                 {"examples/sample/sample_lang0_sys.txt"}, {"examples/sample/sample_lang1_sys.txt"}};
    std::vector<QString> texts;
    for (const Case& c : cases) texts.push_back(SourceText(c.file));
    OpenLanguages(texts);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Language 0 is shown at opening, so only the later ones are picked.
        if (i > 0) PickLanguage(int(i));
        ExpectStripFits(cases[i].file);
    }
}

TEST_F(ViewerCaptionTest, TheWindowWidensOnlyAsFarAsTheTextsNeed) {
    // Thirty katakana characters make a hint too wide for the design width.
    const QString longHint = QStringLiteral("labeldragdrop=") + QString(30, QChar(0x30A2)) + QStringLiteral("\r\n");
    struct Case {
        const char* what;
        QString text;
        bool widens;
    } cases[] = {
        {"short texts keep the design", QStringLiteral("labeldragdrop=Drag\r\nlabeldragor=or\r\nbuttoncopyto=Copy\r\n"), false},
        {"a long hint", longHint + QStringLiteral("labeldragor=or\r\n"), true},
        {"a large font", QStringLiteral("labeldragdrop=Drag the icons out of here\r\nfontsize=16\r\n"), true},
        {"a long button text",
         QStringLiteral("labeldragdrop=Drag\r\nbuttoncopyto=") + QString(50, QLatin1Char('W')) + QStringLiteral("\r\n"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenLanguages({c.text});
        ExpectStripFits(c.what);
        if (c.widens) {
            // 545 is the width the short-text row keeps.
            EXPECT_GT(Form().width(), 545);
            // No wider than needed: the least gap between the hint and the word before the button.
            EXPECT_EQ(Form().tntlblDragOr->geometry().left() - Form().tntlblDragDrop->geometry().right() - 1, 8);
        } else {
            EXPECT_EQ(Form().width(), 545);
            // With short texts, the button and the hint keep their design geometry exactly.
            EXPECT_EQ(Form().tntbtnCopyTo->geometry(), QRect(367, 4, 169, 25));
            EXPECT_EQ(Form().tntlblDragDrop->pos(), QPoint(8, 10));
        }
        // Only the width changes; the height stays 466 in every row.
        EXPECT_EQ(Form().height(), 466);
    }
}

// The rows trace RemoveMnemonics. A lone & before a character is dropped, and && becomes one &. A
// (&C) group goes, as does a space before it. A parenthesised && stays, and a trailing & is
// removed.
TEST(Mnemonics, TitlesShowCaptionsWithoutTheirMarks) {
    struct Case {
        QString caption, title;
    } cases[] = {
        {"&Copy to Folder...", "Copy to Folder..."},
        {"フォルダにコピー(&C)...", "フォルダにコピー..."},
        {"Copy (&C)", "Copy"},
        {"Fish && Chips", "Fish & Chips"},
        {"A&&B &Go", "A&B Go"},
        {"(&&) stays", "(&) stays"},
        {"trailing &", "trailing "},
        {"no marks", "no marks"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(QString::fromStdU16String(RemoveMnemonics(c.caption.toStdU16String())), c.title) << c.caption.toStdString();
}

TEST_F(ViewerCaptionTest, TheCopyToDialogsTitleHasNoMnemonic) {
    for (const char* file : {"examples/sample/sample_lang0_sys.txt", "examples/sample/sample_lang1_sys.txt"}) {
        OpenLanguages({SourceText(file)});
        // The dialog title is the copy button's caption with its marks removed, for both sample
        // languages.
        EXPECT_EQ(CopyTo().windowTitle().toStdU16String(), RemoveMnemonics(Form().tntbtnCopyTo->text().toStdU16String())) << file;
        EXPECT_FALSE(CopyTo().windowTitle().contains(QLatin1Char('&'))) << file;
    }
}

// The controls that share a window: a mnemonic given twice there reaches only one of them.
TEST(BundledTexts, EveryControlOfAWindowHasItsOwnMnemonic) {
    // Each inner list holds the keys whose controls share one window.
    const std::vector<std::vector<const char*>> windows = {
        {"buttoncopyto", "buttonagree"},
        {"checkselectonly", "buttonbrowse", "buttonstart"},
        {"buttonYes", "buttonNo", "buttonCancel", "buttonNoToAll", "buttonYesToAll"},
    };
    for (const char* file :
         {"builder/templates/japanese_sys.txt", "builder/templates/english_sys.txt", "builder/templates/korean_sys.txt",
          "builder/templates/chinese_sys.txt", "examples/sample/sample_lang0_sys.txt",
          "examples/sample/sample_lang1_sys.txt"}) {
        const std::map<QString, QString> keys = LanguageKeys(SourceText(file));
        ASSERT_FALSE(keys.empty()) << file;
        for (const std::vector<const char*>& window : windows) {
            // taken is reset per window, so one letter may serve controls in different windows.
            std::map<QKeySequence, QString> taken;
            for (const char* key : window) {
                const auto found = keys.find(QString::fromLatin1(key));
                // A key missing from a file, or a caption without a mark, has no mnemonic to
                // clash.
                if (found == keys.end()) continue;
                // mnemonic() upper-cases the character after &, so &c and &C count as the same
                // key.
                const QKeySequence mnemonic = QKeySequence::mnemonic(found->second);
                if (mnemonic.isEmpty()) continue;
                // emplace keeps the first holder and returns it, so a clash names both keys.
                const auto [at, added] = taken.emplace(mnemonic, QString::fromLatin1(key));
                EXPECT_TRUE(added) << file << ": " << key << " and " << at->second.toStdString() << " share "
                                   << mnemonic.toString().toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace qv::test
