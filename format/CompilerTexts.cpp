/*
 * Maps each result code to a fixed UTF-8 text and spells the packed version as four decimal
 * fields.
 */
#include "format/CompilerTexts.h"

#include "format/TCompileResult.h"

namespace qv {

std::string CompileResultText(int32_t code) {
    switch (code) {
        case crSuccess: return "コンパイル完了。";
        case crNoProject: return "プロジェクトファイルが見つかりません";
        case crNoPackageInfo: return "パッケージ情報が見つかりません";
        case crNoMainIcon: return "メインアイコンが見つかりません";
        case crCannotUpdate: return "リソースを更新できませんでした。";
        case crNoVersionInfo: return "バージョン情報のファイルが見つかりません";
        case crNoBanner: return "バナー画像のファイルが見つかりません";
        // crFailed comes here too: 255 gives the prefix followed by "255".
        default: return kUnknownCompileResult + std::to_string(code);
    }
}

std::string FormatCompilerVersion(uint16_t version) {
    return std::to_string(version / 1000) + "." + std::to_string(version / 100 % 10) + "." +
           std::to_string(version / 10 % 10) + "." + std::to_string(version % 10);
}

}  // namespace qv
