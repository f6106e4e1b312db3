// Damaged and hostile packages: every failing step is reported once in the standard error box,
// the window opens with what was done, nothing crashes, hangs or allocates for a count alone.
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <sys/resource.h>

#include <filesystem>

#include "platform/os/FileIO.h"
#include "runtime/TBannerImage.h"
#include "ViewerTestSupport.h"

namespace qv::test {
namespace {

// Every test starts from the same three-icon project written in SetUp, damages the built package,
// then opens it; error texts are compared by containment, so only the named part of each message
// is fixed.
class ViewerBadInputTest : public ViewerTest {
protected:
    // The base SetUp runs first so FProject exists before its information lines are written; the
    // three named icons give an undamaged package three list entries.
    void SetUp() override {
        ViewerTest::SetUp();
        FProject.WriteInfo({"packname=Bad", "agreebutton=False", "iconcount=3", "iconname0=a.ico", "iconname1=b.ico",
                            "iconname2=c.ico"});
    }
    // The messages of the error boxes, each checked to hold the expected part.
    void ExpectErrors(const std::vector<std::string>& parts) {
        // An ASSERT in a helper ends only the helper, so a wrong count stops the loop before it
        // indexes past the shorter list; the joined messages show what appeared instead.
        const QStringList shown = ErrorBoxes();
        ASSERT_EQ(size_t(shown.size()), parts.size()) << shown.join('\n').toStdString();
        // Box i must contain part i, so the order of the reports is checked as well as their
        // number.
        for (size_t i = 0; i < parts.size(); ++i)
            EXPECT_TRUE(shown[int(i)].contains(QString::fromStdString(parts[i]))) << shown[int(i)].toStdString();
    }
};

TEST_F(ViewerBadInputTest, MissingResourcesEndTheCreationWhereTheyAreNeeded) {
    // The flags mark how far creation got before the missing resource stopped it. Without
    // _ICONPACK1, the group before it loads and the list stops at one entry. Title and languages
    // were read, so no read-me error follows.
    struct Case {
        const char* removed;
        uint16_t type;
        std::vector<std::string> errors;  // creation, then the first showing
        bool title, banner, languages;
        int icons;
    } cases[] = {
        {"ICONPACKINFO", RT_RCDATA, {"ICONPACKINFO", "LANG-1_README"}, false, false, false, 0},
        {"ICONPACKLANG", RT_RCDATA, {"ICONPACKLANG", "LANG-1_README"}, true, true, false, 0},
        {"_ICONPACK1", RT_GROUP_ICON, {"アイコンの読み込みに失敗"}, true, true, true, 1},
    };
    for (const Case& c : cases) {
        const std::string package = Build();
        EditPackage(package, [&](TResources& r) { RemoveResource(r, c.type, c.removed); });
        // Clearing the recorded calls leaves only this opening's error boxes for ExpectErrors.
        FSeams.ClearCalls();
        Open(package);
        ExpectErrors(c.errors);
        EXPECT_EQ(Form().windowTitle() == "Bad", c.title) << c.removed;
        EXPECT_EQ(Form().tntimgBanner->isVisible(), c.banner) << c.removed;
        EXPECT_EQ(Form().tntcboIconPackLang->count() == 2, c.languages) << c.removed;
        EXPECT_EQ(Form().tntlvIcon->count(), c.icons) << c.removed;
        EXPECT_FALSE(Form().ReadmeLinksActive()) << c.removed;
        // The window is shown even when creation stopped at its first step.
        EXPECT_TRUE(Form().isVisible());
    }
}

TEST_F(ViewerBadInputTest, DamagedValuesGroupsAndNames) {
    struct Case {
        const char* what;
        std::string info;          // replaces ICONPACKINFO when not empty
        const char* damagedGroup;  // truncated to 5 bytes when set
        std::vector<std::string> errors;
        int icons;
    } cases[] = {
        // The language list comes after the information, so the first showing finds no language.
        {"non-numeric value",
         "packname=Bad\r\nshowiconbit=abc\r\niconcount=3\r\n",
         nullptr,
         {"'abc' is not a valid integer value", "LANG-1_README"},
         0},
        {"damaged group", "", "_ICONPACK2", {"アイコンの読み込みに失敗"}, 2},
        {"a name short",
         "iconcount=3\r\niconname0=a.ico\r\niconname1=b.ico\r\n",
         nullptr,
         {"List index out of bounds (2)"},
         2},
    };
    // Third row traced: iconcount=3 with names only for 0 and 1 loads two entries, and asking for
    // name 2 reports the out-of-bounds index 2.
    for (const Case& c : cases) {
        const std::string package = Build();
        EditPackage(package, [&](TResources& r) {
            // A non-empty info replaces the whole resource, so any line it lacks, such as the icon
            // names in the first row, is absent.
            if (!c.info.empty()) SetRawData(r, "ICONPACKINFO", AnsiText(c.info));
            // Five bytes are fewer than the six-byte header of a group resource. The two groups
            // before _ICONPACK2 still load, which gives two entries.
            if (c.damagedGroup) FindResource(r, RT_GROUP_ICON, c.damagedGroup)->data.resize(5);
        });
        FSeams.ClearCalls();
        Open(package);
        ExpectErrors(c.errors);
        EXPECT_EQ(Form().tntlvIcon->count(), c.icons) << c.what;
    }
}

// The count is the largest signed 32-bit value, so loading must stop at the first missing group
// instead of sizing anything by the count.
TEST_F(ViewerBadInputTest, AHugeIconCountAllocatesNothingUpFront) {
    const std::string package = Build();
    EditPackage(package, [](TResources& r) {
        SetRawData(r, "ICONPACKINFO",
                   AnsiText("iconcount=2147483647\r\niconname0=a.ico\r\niconname1=b.ico\r\niconname2=c.ico\r\n"));
    });
    // ru_maxrss is the peak so far, in kilobytes on Linux, so 200 * 1024 lets the peak grow by
    // under 200 MiB during Open.
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    Open(package);
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    ExpectErrors({"アイコンの読み込みに失敗"});  // the fourth group is not there
    // Three groups exist, so three entries load before the fourth lookup fails.
    EXPECT_EQ(Form().tntlvIcon->count(), 3);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 200 * 1024) << "kilobytes more at the peak";
}

TEST_F(ViewerBadInputTest, TruncatedOrForeignFilesGiveErrorsNotCrashes) {
    const std::string package = Build();
    Bytes file = ReadWholeFile(package);
    struct Case {
        const char* what;
        Bytes data;
    } cases[] = {
        {"overlay cut short", Bytes(file.begin(), file.end() - 100)},
        {"trailer pointing before the file",
         [&] {
             Bytes b = file;
             // Only the final eight bytes become 0xFF; everything before them is the valid
             // package.
             for (size_t i = b.size() - 8; i < b.size(); ++i) b[i] = 0xFF;
             return b;
         }()},
        {"no package at all", AnsiText("just some text, not a program")},
        {"empty file", Bytes()},
    };
    for (const Case& c : cases) {
        // Every case overwrites the same path from bytes held in memory, so no case sees an
        // earlier case's damage.
        WriteWholeFile(package, c.data);
        FSeams.ClearCalls();
        Open(package);
        EXPECT_FALSE(ErrorBoxes().isEmpty()) << c.what;
        EXPECT_LE(ErrorBoxes().size(), 2) << c.what;  // once for the creation, once for the showing
        EXPECT_EQ(Form().tntlvIcon->count(), 0) << c.what;
    }
}

TEST_F(ViewerBadInputTest, ATenMegabyteReadmeAndTenThousandLanguagesOpen) {
    std::u16string readme;
    const std::u16string line =
        u"A line of the read-me with a link https://example.org/page and more text after it.\r\n";
    while (readme.size() * 2 < 10 * 1024 * 1024) readme += line;
    std::u16string languages;
    // The names cycle through A to Z and so repeat; each repeat must still be its own combo entry,
    // 10000 in all.
    for (int i = 0; i < 10000; ++i) languages += u"Language " + std::u16string(1, char16_t(u'A' + i % 26)) + u"\r\n";
    const std::string package = Build();
    EditPackage(package, [&](TResources& r) {
        SetRawData(r, "LANG0_README", Utf16Text(readme));
        SetRawData(r, "ICONPACKLANG", Utf16Text(languages));
    });
    QElapsedTimer timer;
    timer.start();
    Open(package);
    EXPECT_TRUE(ErrorBoxes().isEmpty()) << ErrorBoxes().join('\n').toStdString();
    EXPECT_EQ(Form().tntcboIconPackLang->count(), 10000);
    EXPECT_EQ(Form().tnttxtReadme->document()->blockCount(), int(readme.size() / line.size()));
    // 60000 milliseconds is one minute.
    EXPECT_LT(timer.elapsed(), 60000) << "milliseconds to open";
    // Languages without texts of their own are reported when picked.
    PickLanguage(9999);
    ExpectErrors({"LANG9999_README"});
}

}  // namespace
}  // namespace qv::test
