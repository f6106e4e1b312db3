/*
 * Defines the dialog's ten button rows and its four picture resource names, shared by every window
 * system that builds the dialog; a row's position is its bit in the button set, so the rows must
 * keep this order.
 */
#include "common/MessageDlgDesign.h"

namespace qv {

// Tab orders 0 to 9 each appear once, so focus moves Yes, No, Cancel, No to all, Yes to all, OK,
// Abort, Retry, Ignore, All regardless of placement order.
const TMessageDlgButtonDef kMessageDlgButtons[kMessageDlgButtonCount] = {
    {"btnYes", "はい(&Y)", mrYes, 0, 104},
    {"btnNo", "いいえ(&N)", mrNo, 1, 104},
    {"btnOk", "OK", mrOk, 5, 103},
    {"btnCancel", "キャンセル", mrCancel, 2, 104},
    {"btnAbort", "中止(&A)", mrAbort, 6, 104},
    {"btnRetry", "再試行(&R)", mrRetry, 7, 104},
    {"btnIgnore", "無視(&I)", mrIgnore, 8, 103},
    {"btnAll", "すべて(&A)", mrAll, 9, 104},
    {"btnNoToAll", "すべていいえ(&O)", mrNoToAll, 3, 104},
    {"btnYesToAll", "すべてはい(&A)", mrYesToAll, 4, 104},
};

// Indexed by message kind in the order mtWarning, mtError, mtInformation, mtConfirmation.
const char* const kMessageDlgPictures[kMessageDlgPictureKinds] = {"QVICON_EXCLAMATION", "QVICON_ERROR",
                                                                  "QVICON_INFORMATION", "QVICON_CONFIRMATION"};

}  // namespace qv
