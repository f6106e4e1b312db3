// Loading the compiler library by file name, as the builder does for every build.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestProject.h"
#include "format/CompilerTexts.h"
#include "format/TCompilerLibrary.h"
#include "platform/os/FileIO.h"

namespace qv::test {
namespace {

// Load is given this folder, not a file; the library's own file name (kFileName) is looked up
// inside it, which is why the second test writes under that name.
const std::string kProgramDir = std::string(QV_BIN_DIR) + "/";

TEST(CompilerLibraryTest, LoadsFromTheProgramFolderAndBuilds) {
    TCompilerLibrary library;
    ASSERT_TRUE(library.Load(kProgramDir)) << library.Error();
    ASSERT_TRUE(library.HasCompilePackage());
    EXPECT_EQ(FormatCompilerVersion(library.GetVersion()), "1.0.0.2");
    TestProject project;
    project.WriteDefault();
    // A return of 0 is the success code, which CompileResultText turns into the completion text
    // below.
    EXPECT_EQ(library.CompilePackage(project.ProjectPath(), project.Path("out.run")), 0);
    EXPECT_TRUE(FileExists(project.Path("out.run")));
    library.Unload();
    EXPECT_EQ(library.GetVersion(), 0);  // unloaded: no export to call
}

TEST(CompilerLibraryTest, AFileThatIsNoLibraryOrLacksTheExportIsReported) {
    TestProject folder;
    // Text under the library's file name makes Load fail and leave an error text; CompilePackage
    // then returns -1 with no export to call.
    folder.WriteText(TCompilerLibrary::kFileName, "not a library");
    TCompilerLibrary notLibrary;
    EXPECT_FALSE(notLibrary.Load(folder.Folder()));
    EXPECT_FALSE(notLibrary.Error().empty());
    EXPECT_FALSE(notLibrary.HasCompilePackage());
    EXPECT_EQ(notLibrary.CompilePackage("a", "b"), -1);

    // A real shared object without the export: the C library under the compiler's name.
    std::filesystem::copy_file("/lib/x86_64-linux-gnu/libm.so.6", folder.Path(TCompilerLibrary::kFileName),
                               std::filesystem::copy_options::overwrite_existing);
    TCompilerLibrary noExport;
    // A real shared object loads, so each export is checked apart from the load itself: here both
    // are missing.
    ASSERT_TRUE(noExport.Load(folder.Folder())) << noExport.Error();
    EXPECT_FALSE(noExport.HasCompilePackage());
    EXPECT_FALSE(noExport.HasGetVersion());
}

TEST(CompilerLibraryTest, CompileResultTextsAreTheBuildersStatusTexts) {
    // Codes 1 through 32 are single bits; 3 combines two of them and 255 lies outside, so both get
    // the unknown-code text carrying the number.
    const std::pair<int, const char*> cases[] = {{0, "コンパイル完了。"},
                                                 {1, "プロジェクトファイルが見つかりません"},
                                                 {2, "パッケージ情報が見つかりません"},
                                                 {4, "メインアイコンが見つかりません"},
                                                 {8, "リソースを更新できませんでした。"},
                                                 {16, "バージョン情報のファイルが見つかりません"},
                                                 {32, "バナー画像のファイルが見つかりません"},
                                                 {3, "不明なエラー コード: 3"},
                                                 {255, "不明なエラー コード: 255"}};
    // The code is streamed with the failure so a mismatch names its case.
    for (const auto& [code, text] : cases) EXPECT_EQ(CompileResultText(code), text) << code;
    // The packed version 12345 formats as 12.3.4.5.
    EXPECT_EQ(FormatCompilerVersion(12345), "12.3.4.5");
}

}  // namespace
}  // namespace qv::test
