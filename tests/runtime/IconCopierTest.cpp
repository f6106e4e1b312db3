// The copy worker alone, with a host that answers from a list and records what it was told: the
// overwrite questions and the files it leaves behind, without any window.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>

#include "icon/TQVIcon.h"
#include "platform/Errors.h"
#include "platform/os/FileIO.h"
#include "runtime/TIconCopier.h"
#include "runtime/TPrivateFolderCopyHost.h"
#include "tests/icon/IconTestFiles.h"
#include "tests/text/TempFolder.h"

namespace qv::test {
namespace {

// These bytes stand for files that already exist. They differ from any icon file, so Outcome can
// tell kept from replaced.
const Bytes kOld = {'o', 'l', 'd'};

// Answers overwrite questions from a scripted queue and records every call, so a test can check
// the copier's dialogue without a window.
class TAnsweringHost : public TIconCopyHost {
public:
    explicit TAnsweringHost(std::deque<TMessageResult> answers) : FAnswers(std::move(answers)) {}

    void CopyStarted(int itemCount) override { Started = itemCount; }
    TMessageResult ConfirmOverwrite(const std::u16string& name) override {
        Asked.push_back(name);
        if (FAnswers.empty()) return mrCancel;  // a closed question
        const TMessageResult answer = FAnswers.front();
        FAnswers.pop_front();
        return answer;
    }
    void CannotReplace(const std::u16string& name, const std::string&) override { Refused.push_back(name); }
    void IconWritten(int index, const std::string&) override { Progress.push_back(index); }

    // Stays at -1 until CopyStarted is called, so a test can tell that the copy never began.
    int Started = -1;
    std::vector<std::u16string> Asked, Refused;
    std::vector<int> Progress;

private:
    std::deque<TMessageResult> FAnswers;
};

class IconCopierTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteWholeFile(FTemp.Path() + "/icon.ico", MakeIconFile({MakeTestImage(16, 16, 32)}));
        FIcon.LoadFromFile(FTemp.Path() + "/icon.ico");
        FIconBytes = ReadWholeFile(FTemp.Path() + "/icon.ico");
    }

    // Items 0 to 2 named a, b, c; item 3 of the list is not copied.
    std::vector<TIconCopyItem> Items() {
        std::vector<TIconCopyItem> items;
        for (const char* name : {"a.ico", "b.ico", "c.ico"})
            items.push_back({int(items.size()), &FIcon, std::u16string(name, name + 5), name});
        return items;
    }
    std::string NewFolder(const std::string& name) {
        // The trailing slash lets callers append file names directly.
        const std::string folder = FTemp.Path() + "/" + name + "/";
        ForceDirectories(folder);
        return folder;
    }

    TempFolder FTemp;
    TQVIcon FIcon;
    Bytes FIconBytes;
};

// What a.ico, b.ico and c.ico hold after a copy: 'n' the icon, 'o' the old bytes, '-' nothing.
std::string Outcome(const std::string& folder, const Bytes& icon) {
    std::string outcome;
    for (const char* name : {"a.ico", "b.ico", "c.ico"}) {
        if (!FileExists(folder + name)) outcome += '-';
        else outcome += ReadWholeFile(folder + name) == icon ? 'n' : 'o';
    }
    return outcome;
}

TEST_F(IconCopierTest, OverwriteAnswersDecideWhatIsReplaced) {
    // a.ico and b.ico exist; c.ico does not.
    const struct {
        const char* Name;
        std::deque<TMessageResult> Answers;
        size_t Questions;
        const char* Files;
        std::vector<int> Progress;
    } cases[] = {
        {"yes replaces a and asks again for b", {mrYes, mrNo}, 2, "non", {0, 2}},
        {"no keeps a and asks again for b", {mrNo, mrYes}, 2, "onn", {1, 2}},
        {"yes to all replaces both after one question", {mrYesToAll}, 1, "nnn", {0, 1, 2}},
        {"no to all keeps both after one question", {mrNoToAll}, 1, "oon", {2}},
        {"cancel stops at once", {mrCancel}, 1, "oo-", {}},
        {"any other answer stops as well", {mrOk}, 1, "oo-", {}},
        {"cancel at the second question keeps what was written", {mrYes, mrCancel}, 2, "no-", {0}},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a fresh folder, so files from an earlier case cannot change this outcome.
        const std::string folder = NewFolder("d" + std::to_string(round++));
        WriteWholeFile(folder + "a.ico", kOld);
        WriteWholeFile(folder + "b.ico", kOld);
        TAnsweringHost host(c.Answers);
        const std::vector<std::string> written = TIconCopier(host).CopyIconsTo(folder, 4, Items());
        // Started reports the count passed in (4), not the three items actually given.
        EXPECT_EQ(host.Started, 4);
        EXPECT_EQ(host.Asked.size(), c.Questions);
        EXPECT_EQ(host.Asked.front(), u"a.ico");
        EXPECT_EQ(host.Progress, c.Progress);
        EXPECT_EQ(written.size(), c.Progress.size());
        EXPECT_EQ(Outcome(folder, FIconBytes), c.Files);
        EXPECT_TRUE(host.Refused.empty());
    }
}

TEST_F(IconCopierTest, AnExistingLinkIsReplacedNotFollowed) {
    const std::string outside = NewFolder("outside") + "target.ico";
    WriteWholeFile(outside, kOld);
    // Under either answer, the file outside must stay as it was. With yes, a.ico becomes a regular
    // file in place of the link; with no, it stays a link.
    for (TMessageResult answer : {mrYes, mrNo}) {
        SCOPED_TRACE(answer);
        const std::string folder = NewFolder(answer == mrYes ? "yes" : "no");
        ASSERT_EQ(::symlink(outside.c_str(), (folder + "a.ico").c_str()), 0);
        TAnsweringHost host({answer});
        TIconCopier(host).CopyIconsTo(folder, 3, {Items()[0]});
        struct stat st {};
        ASSERT_EQ(::lstat((folder + "a.ico").c_str(), &st), 0);
        EXPECT_EQ(S_ISREG(st.st_mode), answer == mrYes);
        EXPECT_EQ(ReadWholeFile(outside), kOld);
    }
}

TEST_F(IconCopierTest, AFileThatCannotBeRemovedIsReportedAndStopsTheCopy) {
    const std::string folder = NewFolder("fixed");
    WriteWholeFile(folder + "b.ico", kOld);
    // An immutable file cannot be removed even by the superuser; without the right to make one,
    // the case cannot be set up.
    if (std::system(("chattr +i '" + folder + "b.ico' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    TAnsweringHost host({mrYes});
    const std::vector<std::string> written = TIconCopier(host).CopyIconsTo(folder, 3, Items());
    // The immutable flag is cleared right after the copy, so the temporary folder can be removed
    // however the expectations turn out.
    EXPECT_EQ(std::system(("chattr -i '" + folder + "b.ico'").c_str()), 0);
    // Only b.ico is refused. a.ico, written before it, stays, and c.ico is never attempted,
    // because the refusal stops the copy.
    EXPECT_EQ(host.Refused, std::vector<std::u16string>{u"b.ico"});
    EXPECT_EQ(written, std::vector<std::string>{folder + "a.ico"});
    EXPECT_EQ(ReadWholeFile(folder + "b.ico"), kOld);
    EXPECT_FALSE(FileExists(folder + "c.ico"));
}

TEST_F(IconCopierTest, NothingToCopyReportsNothingAndBadNamesAreNeverWritten) {
    TAnsweringHost host({});
    EXPECT_TRUE(TIconCopier(host).CopyIconsTo(NewFolder("none"), 0, {}).empty());
    // With nothing to copy, CopyStarted is never called.
    EXPECT_EQ(host.Started, -1);

    const std::string folder = NewFolder("bad");
    std::vector<TIconCopyItem> items = Items();
    items[1].FileName = "../b.ico";
    // A name that climbs out of the folder throws EFCreateError. a.ico, written before it,
    // remains, and nothing appears in the parent folder.
    EXPECT_THROW(TIconCopier(host).CopyIconsTo(folder, 3, items), EFCreateError);
    EXPECT_TRUE(FileExists(folder + "a.ico"));
    EXPECT_FALSE(FileExists(FTemp.Path() + "/b.ico"));
}

TEST_F(IconCopierTest, ThePrivateFolderRuleReplacesWithoutAsking) {
    const std::string folder = NewFolder("drag");
    WriteWholeFile(folder + "a.ico", kOld);
    std::vector<std::string> handed;
    // The callback receives each written path, and it must see them in the same order the copier
    // returns them. The existing a.ico is replaced with no question asked.
    TPrivateFolderCopyHost host([&](const std::string& path) { handed.push_back(path); });
    const std::vector<std::string> written = TIconCopier(host).CopyIconsTo(folder, 3, Items());
    EXPECT_EQ(handed, written);
    EXPECT_EQ(written.size(), 3u);
    EXPECT_EQ(ReadWholeFile(folder + "a.ico"), FIconBytes);
}

}  // namespace
}  // namespace qv::test
