// Compressing built packages, Linux and Windows: the resources unpacked are the plain package's
// byte for byte, what the system reads stays plain in a Windows package (all icons too when asked),
// compressing again or adding a resource keeps one copy of each, and a damaged package is refused
// with the output left alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/QuorcompExports.h"
#include "compiler/TPackageCompiler.h"
#include "format/TCompileResult.h"
#include "platform/os/FileIO.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TCompressedSet.h"
#include "platform/res/TModuleResources.h"
#include "platform/res/TOverlay.h"
#include "platform/res/TPeImage.h"
#include "platform/res/TResStreamWriter.h"
#include "tests/support/PeTools.h"
#include "tests/support/TestCommand.h"
#include "tests/support/TestProject.h"

namespace qv::test {
namespace {

struct TTarget {
    const char* name;
    bool windows;
};
const TTarget KTargets[] = {{"out.run", false}, {"out.exe", true}};

std::vector<ResEntry> Sorted(std::vector<ResEntry> entries) {
    std::sort(entries.begin(), entries.end(), [](const ResEntry& a, const ResEntry& b) {
        return std::make_tuple(a.type.ToString(), a.name.ToString(), a.language) <
               std::make_tuple(b.type.ToString(), b.name.ToString(), b.language);
    });
    return entries;
}

// The package's own resources: a Linux package's overlay, a Windows package's section.
std::vector<ResEntry> Own(const std::string& path, bool windows) {
    const TModuleResources res = TModuleResources::FromFile(path);
    EXPECT_TRUE(res.Problems().empty()) << res.Problems()[0];
    return windows ? res.BuiltIn() : res.Overlay();
}

// The records the file holds outside any compressed set.
std::vector<TResView> Raw(const Bytes& file, bool windows) {
    if (windows) return TPeImage(file.data(), file.size()).Resources();
    return TOverlay::ReadViews(file.data(), file.size()).views;
}

bool IsIcon(const ResHeader& r) { return r.type == ResId::Number(RT_ICON) || r.type == ResId::Number(RT_GROUP_ICON); }

class CompressPackage_ : public ::testing::Test {
protected:
    void SetUp() override {
        project.WriteManyIcons(30, TestProject::Fixture("five.ico"));
        const std::string stub = PeStubPath("plain.exe");
        if (!stub.empty()) peRuntime = ReadWholeFile(stub);
    }

    // Builds the target; false (the test skipped) where there is no Windows runtime.
    bool Build(const TTarget& t) {
        if (t.windows && peRuntime.empty()) return false;
        const Bytes runtime = t.windows ? peRuntime : ReadWholeFile("/bin/true");
        EXPECT_EQ(TPackageCompiler(runtime.data(), runtime.size()).Compile(project.ProjectPath(), project.Path(t.name)), 0);
        return true;
    }
    int Compress(const std::string& in, const std::string& out, int32_t flags = 0) {
        return CompressPackage(project.Path(in).c_str(), project.Path(out).c_str(), flags);
    }

    TestProject project;
    Bytes peRuntime;
};

TEST_F(CompressPackage_, UnpacksToThePlainPackagesResourcesWithWhatTheSystemReadsLeftPlain) {
    for (const TTarget& t : KTargets) {
        for (int32_t flags : {0, kCompressKeepIcons}) {
            SCOPED_TRACE(std::string(t.name) + (flags ? " icons kept" : ""));
            if (!Build(t)) continue;
            ASSERT_EQ(Compress(t.name, "small", flags), crSuccess);
            const std::vector<ResEntry> plain = Own(project.Path(t.name), t.windows);
            const std::vector<ResEntry> unpacked = Own(project.Path("small"), t.windows);
            // A Linux package's overlay keeps its order, so its stream is the same file.
            if (!t.windows && !flags) {
                EXPECT_EQ(TResStreamWriter::Write(unpacked), TResStreamWriter::Write(plain));
            }
            EXPECT_EQ(TResStreamWriter::Write(Sorted(unpacked)), TResStreamWriter::Write(Sorted(plain)));
            // Every record, read through its block, matches the checksum the compiler recorded.
            const std::vector<std::string> damaged = TModuleResources::FromFile(project.Path("small")).Verify();
            EXPECT_TRUE(damaged.empty()) << damaged[0];
            const Bytes file = ReadWholeFile(project.Path("small"));
            EXPECT_LT(file.size(), ReadWholeFile(project.Path(t.name)).size());
            size_t plainIcons = 0, plainOthers = 0;
            for (const TResView& r : Raw(file, t.windows)) {
                if (TCompressedSet::IsPart(r)) continue;
                (IsIcon(r) ? plainIcons : plainOthers)++;
                if (!t.windows || flags) continue;
                // Only the package icon, the version block and the runtime's manifest and dialog
                // pictures stay plain for the system.
                const bool mainIcon = r.type == ResId::Number(RT_GROUP_ICON) ? r.name == ResId::Name("MAINICON")
                                                                               : r.type == ResId::Number(RT_ICON);
                const bool runtimeOwn =
                    r.type == ResId::Number(24) || (r.type == ResId::Number(RT_RCDATA) && r.name.ToString().rfind("QVICON_", 0) == 0);
                EXPECT_TRUE(mainIcon || runtimeOwn || r.type == ResId::Number(RT_VERSION))
                    << r.type.ToString() << " " << r.name.ToString();
            }
            if (flags) {
                EXPECT_EQ(plainIcons, size_t(std::count_if(plain.begin(), plain.end(), IsIcon)));
            }
            if (!t.windows) {
                EXPECT_EQ(plainOthers, 0u);
            }
        }
    }
}

// Compressing a compressed package, or adding to one through qvres, keeps one copy of every
// resource, the added one in place of the old.
TEST_F(CompressPackage_, CompressingAgainAndAddingKeepOneCopyOfEachResource) {
    for (const TTarget& t : KTargets) {
        SCOPED_TRACE(t.name);
        if (!Build(t)) continue;
        ASSERT_EQ(Compress(t.name, "once"), crSuccess);
        ASSERT_EQ(Compress("once", "twice"), crSuccess);
        EXPECT_EQ(TResStreamWriter::Write(Sorted(Own(project.Path("twice"), t.windows))),
                  TResStreamWriter::Write(Sorted(Own(project.Path(t.name), t.windows))));
        project.WriteText("new.txt", "a new text");
        const TCommandOutcome added = RunCommandLine(ShellQuoted(std::string(QV_BIN_DIR) + "/qvres") + " add " +
                                                     ShellQuoted(project.Path("twice")) + " 10 ICONPACKINFO 0 " +
                                                     ShellQuoted(project.Path("new.txt")));
        ASSERT_EQ(added.Status, 0) << added.Output;
        const std::vector<ResEntry> after = Own(project.Path("twice"), t.windows);
        EXPECT_EQ(after.size(), Own(project.Path(t.name), t.windows).size());
        const TModuleResources res = TModuleResources::FromFile(project.Path("twice"));
        ASSERT_TRUE(res.CompressedSet());
        const std::string text = "a new text";
        // Unchecked: the check index still records the bytes the compiler wrote.
        EXPECT_EQ(res.DataUnchecked(ResId::Number(RT_RCDATA), ResId::Name("ICONPACKINFO")).ToBytes(),
                  Bytes(text.begin(), text.end()));
        const Bytes file = ReadWholeFile(project.Path("twice"));
        for (const TResView& r : Raw(file, t.windows)) EXPECT_NE(r.name, ResId::Name("ICONPACKINFO"));
    }
}

TEST_F(CompressPackage_, ADamagedOrMissingPackageIsRefusedAndTheOutputLeftAlone) {
    ASSERT_TRUE(Build(KTargets[0]));
    Bytes damaged = ReadWholeFile(project.Path("out.run"));
    damaged[damaged.size() - 20] ^= 0xFF;  // inside the overlay's last record header or data
    damaged.resize(damaged.size() - 17);
    damaged.insert(damaged.end(), {'Q', 'V', 'R', 'S', 'R', 'C', '0', '1', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    WriteWholeFile(project.Path("damaged.run"), damaged);
    project.WriteText("kept", "keep me");
    EXPECT_EQ(Compress("damaged.run", "kept"), crFailed);
    EXPECT_EQ(Compress("missing.run", "kept"), crFailed);
    EXPECT_EQ(ReadWholeFile(project.Path("kept")), (Bytes{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
}

}  // namespace
}  // namespace qv::test
