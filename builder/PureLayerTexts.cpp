// The texts of the pure layers that the builder shows, as sources for lupdate: those layers stay
// free of Qt, and the builder translates their texts where it shows them (TKeptText::PureLayerText).
// The table itself is never read at run time.
#include <QtGlobal>

namespace qv {

// QT_TRANSLATE_NOOP yields the source string itself, so each entry is the Japanese text under the
// context it is translated in. The builder translates such a text with TKeptText::PureLayerText,
// as TranslateMessageDialog does with the "TMessageDlgLayout" context and the button captions. A
// source string or context that differs from the pure layer's in any character, the full-width
// colons included, finds no translation and shows the Japanese source. [[maybe_unused]] keeps the
// compiler quiet about an array nothing reads.
[[maybe_unused]] const char* const kPureLayerTexts[] = {
    QT_TRANSLATE_NOOP("CompilerTexts", "コンパイル完了。"),
    QT_TRANSLATE_NOOP("CompilerTexts", "プロジェクトファイルが見つかりません"),
    QT_TRANSLATE_NOOP("CompilerTexts", "パッケージ情報が見つかりません"),
    QT_TRANSLATE_NOOP("CompilerTexts", "メインアイコンが見つかりません"),
    QT_TRANSLATE_NOOP("CompilerTexts", "リソースを更新できませんでした。"),
    QT_TRANSLATE_NOOP("CompilerTexts", "バージョン情報のファイルが見つかりません"),
    QT_TRANSLATE_NOOP("CompilerTexts", "バナー画像のファイルが見つかりません"),
    QT_TRANSLATE_NOOP("CompilerTexts", "不明なエラー コード: "),
    QT_TRANSLATE_NOOP("EQVError", "アイコンの読み込みに失敗"),
    QT_TRANSLATE_NOOP("EQVError", "アイコンの書き込みに失敗"),
    QT_TRANSLATE_NOOP("EQVError", "インデックスが範囲外"),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "フォント名："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "フォントサイズ："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "labeldragdrop："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "labeldragor："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "buttoncopyto："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "checkselectonly："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "buttonbrowse："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "buttonstart："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "buttonagree："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "confirmmakefolder："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "errormakefolder："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "buttonYes："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "buttonNo："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "buttonCancel："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "buttonNoToAll："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "buttonYesToAll："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "confirmoverwrite："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "errormakefile："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "titleconfirm："),
    QT_TRANSLATE_NOOP("LanguageTextKeys", "titleerror："),
    QT_TRANSLATE_NOOP("TMessageDlgLayout", "はい(&Y)"),
    QT_TRANSLATE_NOOP("TMessageDlgLayout", "いいえ(&N)"),
    QT_TRANSLATE_NOOP("TMessageDlgLayout", "キャンセル"),
    QT_TRANSLATE_NOOP("TMessageDlgLayout", "中止(&A)"),
    QT_TRANSLATE_NOOP("TMessageDlgLayout", "再試行(&R)"),
    QT_TRANSLATE_NOOP("TMessageDlgLayout", "無視(&I)"),
    QT_TRANSLATE_NOOP("TMessageDlgLayout", "すべて(&A)"),
    QT_TRANSLATE_NOOP("TMessageDlgLayout", "すべていいえ(&O)"),
    QT_TRANSLATE_NOOP("TMessageDlgLayout", "すべてはい(&A)"),
    QT_TRANSLATE_NOOP("TPackageTarget", "パッケージファイル(*.run)|*.run"),
    QT_TRANSLATE_NOOP("TPackageTarget", "パッケージファイル(*.exe)|*.exe"),
};

}  // namespace qv
