/*
 * Registers one screenshot scene for each entry of a fixed table of message dialogs. Each entry
 * holds the scene's name and description for the registry. It also holds the icon kind, title,
 * message and buttons that a factory applies to a fresh message dialog form each time the scene is
 * created.
 */
#include "tools/screenshot/MessageDlgScenes.h"

#include <QWidget>

#include <memory>

#include "common/ui/TfrmqvMessageDlgFormW.h"
#include "tools/screenshot/TScreenshotScenes.h"

namespace qv {

namespace {

// One dialog scene. The Description, Title and Message fields are read as UTF-8, while Name is
// read as Latin-1.
struct TMessageScene {
    const char* Name;
    const char* Description;
    TMessageKind Kind;
    TMessageButtons Buttons;
    const char* Title;
    const char* Message;
};

// Typical messages of the builder and the package runtime.
const TMessageScene kScenes[] = {
    {"messagedlg-warning", "message dialog, kind 0 (warning), OK", mtWarning, mbOK, "警告",
     "アイコン フォルダが見つかりません。\nプロジェクトの設定を確認してください。"},
    {"messagedlg-error", "message dialog, kind 1 (error), OK", mtError, mbOK, "エラー",
     "ライブラリの読み込みに失敗しました。"},
    {"messagedlg-information", "message dialog, kind 2 (information), OK", mtInformation, mbOK, "情報",
     "12 個のアイコンをコピーしました。\nコピー先: /home/user/デスクトップ/アイコン"},
    {"messagedlg-confirmation", "message dialog, kind 3 (confirmation), Yes, No, Cancel, No to all, Yes to all",
     mtConfirmation, mbYes | mbNo | mbCancel | mbNoToAll | mbYesToAll, "確認", "ファイル「フォルダ.ico」は既に存在します。\n上書きしますか？"},
};

std::unique_ptr<QWidget> MessageScene(const TMessageScene& scene) {
    auto form = std::make_unique<TfrmqvMessageDlgFormW>();
    form->SetIconKind(scene.Kind);
    form->SetTitle(QString::fromUtf8(scene.Title));
    form->SetMessage(QString::fromUtf8(scene.Message));
    form->SetButtons(scene.Buttons);
    return form;
}

}  // namespace

// Each factory captures a reference into kScenes, which lives for the whole program. The dialog is
// built only when the scene is created, not at registration.
void RegisterMessageDlgScenes() {
    for (const TMessageScene& scene : kScenes)
        TScreenshotScenes::Register(QString::fromLatin1(scene.Name), QString::fromUtf8(scene.Description),
                                    [&scene] { return MessageScene(scene); });
}

}  // namespace qv
