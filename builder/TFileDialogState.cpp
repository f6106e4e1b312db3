/*
 * Shows a file dialog through the current seams with the kept request and, on confirmation, keeps
 * the chosen files, file name and filter index so the next showing starts from them.
 */
#include "builder/TFileDialogState.h"

#include <QCoreApplication>

namespace qv {

bool TFileDialogState::Execute() {
    // The source is translated anew at each showing, so a display language changed in between is
    // followed; SetFilter clears the source, and its filter stays as given.
    if (FFilterSource) FRequest.Filter = QCoreApplication::translate(FFilterContext, FFilterSource);
    TSystemSeams& seams = Seams();
    const TFileDialogResult result = FKind == TFileDialogKind::Save       ? seams.SaveFile(FRequest)
                                     : FKind == TFileDialogKind::OpenMany ? seams.OpenFiles(FRequest)
                                                                          : seams.OpenFile(FRequest);
    // On cancel or an empty selection the previous name, filter index and files are kept.
    if (!result.Accepted || result.Files.isEmpty()) return false;
    FFiles = result.Files;
    FRequest.FileName = result.File();
    FRequest.FilterIndex = result.FilterIndex;
    return true;
}

}  // namespace qv
