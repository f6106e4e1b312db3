/*
 * Stands in for dialogs, URLs, beeps and processes in tests. Every seam call is appended to FCalls
 * with its arguments as strings, for CallsOf to filter later. Answers are queued with the Push
 * methods and used up front first. A seam takes the front answer only when it is of its own kind,
 * and throws logic_error otherwise, so a test fails as soon as the calls stray from the script.
 * With the queue empty, each seam returns its cancelled or failed default. Started processes are
 * kept in FRunning until KillProcess or EndProcess removes them, and FindProgram looks names up in
 * what SetProgram stored.
 */
#include "platform/qt/TFakeSystemSeams.h"

#include <cerrno>
#include <stdexcept>

namespace qv {

namespace {

// Fills only the shared fields; Font and Error are set by the callers that need them.
TSeamAnswer Answer(TSeamKind kind, bool accepted, const QStringList& texts = {}, int number = 0) {
    TSeamAnswer answer;
    answer.Kind = kind;
    answer.Accepted = accepted;
    answer.Texts = texts;
    answer.Number = number;
    return answer;
}

// Order recorded: title, initial folder, file name, filter, filter index, default extension, then
// "1" or "0" for the overwrite prompt.
QStringList RequestArgs(const TFileDialogRequest& request) {
    return {request.Title, request.InitialDir, request.FileName, request.Filter,
            QString::number(request.FilterIndex), request.DefaultExt,
            request.OverwritePrompt ? QStringLiteral("1") : QStringLiteral("0")};
}

}  // namespace

const char* SeamKindName(TSeamKind kind) {
    // Indexed by the enum's value, so this order has to follow TSeamKind's.
    static const char* const names[] = {
        "MessageDlg", "ErrorBox", "OpenFile", "OpenFiles", "SaveFile", "ChooseFolder", "ChooseFont",
        "OpenUrl", "Beep", "StartProcess", "IsProcessRunning", "KillProcess", "RunProcessAndWait", "FindProgram",
    };
    return names[static_cast<int>(kind)];
}

void TFakeSystemSeams::PushAnswer(const TSeamAnswer& answer) {
    FAnswers.push_back(answer);
}

void TFakeSystemSeams::PushMessageResult(TMessageResult result) {
    PushAnswer(Answer(TSeamKind::MessageDlg, true, {}, result));
}

void TFakeSystemSeams::PushOpenFile(const QString& file) {
    // An empty name scripts a cancelled dialog with no files.
    PushAnswer(Answer(TSeamKind::OpenFile, !file.isEmpty(), file.isEmpty() ? QStringList() : QStringList{file}));
}

void TFakeSystemSeams::PushOpenFiles(const QStringList& files) {
    PushAnswer(Answer(TSeamKind::OpenFiles, !files.isEmpty(), files));
}

void TFakeSystemSeams::PushSaveFile(const QString& file, int filterIndex) {
    // The filter index is returned only when the save is accepted.
    PushAnswer(Answer(TSeamKind::SaveFile, !file.isEmpty(), file.isEmpty() ? QStringList() : QStringList{file},
                      filterIndex));
}

void TFakeSystemSeams::PushFolder(const QString& folder) {
    // An empty folder scripts a cancelled choice.
    PushAnswer(Answer(TSeamKind::ChooseFolder, !folder.isEmpty(), {folder}));
}

void TFakeSystemSeams::PushFont(const QFont& font) {
    TSeamAnswer answer = Answer(TSeamKind::ChooseFont, true);
    answer.Font = font;
    PushAnswer(answer);
}

void TFakeSystemSeams::PushFontCancelled() {
    PushAnswer(Answer(TSeamKind::ChooseFont, false));
}

void TFakeSystemSeams::PushProcessStart(int pid) {
    PushAnswer(Answer(TSeamKind::StartProcess, true, {}, pid));
}

// A failed start carries the error number and is never accepted.
void TFakeSystemSeams::PushStartError(TSeamKind kind, int error) {
    TSeamAnswer answer = Answer(kind, false);
    answer.Error = error;
    PushAnswer(answer);
}

void TFakeSystemSeams::PushProcessStartError(int error) {
    PushStartError(TSeamKind::StartProcess, error);
}

void TFakeSystemSeams::PushProcessRun(int exitCode) {
    PushAnswer(Answer(TSeamKind::RunProcessAndWait, true, {}, exitCode));
}

void TFakeSystemSeams::PushProcessRunError(int error) {
    PushStartError(TSeamKind::RunProcessAndWait, error);
}

// Stands for the process ending on its own, so IsProcessRunning then reports false.
void TFakeSystemSeams::EndProcess(int pid) {
    FRunning.erase(pid);
}

void TFakeSystemSeams::SetProgram(const std::string& name, const std::string& path) {
    FPrograms[name] = path;
}

// Calls come back in the order they were made.
std::vector<TSeamCall> TFakeSystemSeams::CallsOf(TSeamKind kind) const {
    std::vector<TSeamCall> calls;
    for (const TSeamCall& call : FCalls)
        if (call.Kind == kind) calls.push_back(call);
    return calls;
}

void TFakeSystemSeams::Record(TSeamKind kind, const QStringList& args) {
    FCalls.push_back({kind, args});
}

// No script means defaults, but a mismatched script throws and the answer stays queued. For
// example, with an OpenFile answer at the front, a MessageDlg call throws "MessageDlg was asked,
// but the next answer is for OpenFile".
std::optional<TSeamAnswer> TFakeSystemSeams::NextAnswer(TSeamKind kind) {
    if (FAnswers.empty()) return std::nullopt;
    if (FAnswers.front().Kind != kind)
        throw std::logic_error(std::string("TFakeSystemSeams: ") + SeamKindName(kind) +
                               " was asked, but the next answer is for " + SeamKindName(FAnswers.front().Kind));
    TSeamAnswer answer = FAnswers.front();
    FAnswers.pop_front();
    return answer;
}

QStringList TFakeSystemSeams::MessageArgs(const QString& msg, TMessageKind kind, TMessageButtons buttons,
                                          const QString& title) {
    return {msg, QString::number(kind), QString::number(buttons.Bits()), title};
}

TMessageResult TFakeSystemSeams::MessageDlg(const QString& msg, TMessageKind kind, TMessageButtons buttons,
                                            const QString& title) {
    Record(TSeamKind::MessageDlg, MessageArgs(msg, kind, buttons, title));
    const std::optional<TSeamAnswer> answer = NextAnswer(TSeamKind::MessageDlg);
    // With no scripted answer, the message box counts as cancelled.
    return answer ? TMessageResult(answer->Number) : mrCancel;
}

void TFakeSystemSeams::ShowErrorBox(const QString& message) {
    // Only recorded: no answer is taken from the queue.
    Record(TSeamKind::ErrorBox, {message});
}

TFileDialogResult TFakeSystemSeams::FileDialog(TSeamKind kind, const TFileDialogRequest& request) {
    Record(kind, RequestArgs(request));
    TFileDialogResult result;
    // The request's filter index is returned unless an accepted SaveFile answer replaces it.
    result.FilterIndex = request.FilterIndex;
    if (const std::optional<TSeamAnswer> answer = NextAnswer(kind)) {
        result.Accepted = answer->Accepted;
        if (answer->Accepted) result.Files = answer->Texts;
        if (kind == TSeamKind::SaveFile && answer->Accepted) result.FilterIndex = answer->Number;
    }
    return result;
}

TFileDialogResult TFakeSystemSeams::OpenFile(const TFileDialogRequest& request) {
    return FileDialog(TSeamKind::OpenFile, request);
}

TFileDialogResult TFakeSystemSeams::OpenFiles(const TFileDialogRequest& request) {
    return FileDialog(TSeamKind::OpenFiles, request);
}

TFileDialogResult TFakeSystemSeams::SaveFile(const TFileDialogRequest& request) {
    return FileDialog(TSeamKind::SaveFile, request);
}

QString TFakeSystemSeams::ChooseFolder(QWidget*, const QString& title, const QString& initialDir) {
    Record(TSeamKind::ChooseFolder, {title, initialDir});
    const std::optional<TSeamAnswer> answer = NextAnswer(TSeamKind::ChooseFolder);
    // value(0) gives an empty string when the answer holds no texts.
    return answer && answer->Accepted ? answer->Texts.value(0) : QString();
}

std::optional<QFont> TFakeSystemSeams::ChooseFont(QWidget*, const QFont& initial, const QString& title) {
    Record(TSeamKind::ChooseFont, {title, initial.toString()});
    const std::optional<TSeamAnswer> answer = NextAnswer(TSeamKind::ChooseFont);
    return answer && answer->Accepted ? std::optional<QFont>(answer->Font) : std::nullopt;
}

bool TFakeSystemSeams::OpenUrl(const QUrl& url) {
    // Always reports success and takes no answer.
    Record(TSeamKind::OpenUrl, {url.toString()});
    return true;
}

void TFakeSystemSeams::Beep() {
    Record(TSeamKind::Beep, {});
}

void TFakeSystemSeams::RecordProcess(TSeamKind kind, const std::vector<std::string>& argv,
                                     const std::string& workDir) {
    // Recorded as the work folder first, then each argument.
    QStringList args{QString::fromStdString(workDir)};
    for (const std::string& arg : argv) args << QString::fromStdString(arg);
    Record(kind, args);
}

TProcessStart TFakeSystemSeams::StartProcess(const std::vector<std::string>& argv, const std::string& workDir) {
    RecordProcess(TSeamKind::StartProcess, argv, workDir);
    TProcessStart start;
    // An unscripted start fails with ENOENT.
    start.Error = ENOENT;
    if (const std::optional<TSeamAnswer> answer = NextAnswer(TSeamKind::StartProcess)) {
        start.Pid = answer->Accepted ? answer->Number : 0;
        start.Error = answer->Accepted ? 0 : answer->Error;
    }
    // A started pid is remembered for IsProcessRunning and KillProcess.
    if (start.Started()) FRunning.insert(start.Pid);
    return start;
}

bool TFakeSystemSeams::IsProcessRunning(int pid) {
    Record(TSeamKind::IsProcessRunning, {QString::number(pid)});
    return FRunning.count(pid) != 0;
}

bool TFakeSystemSeams::KillProcess(int pid) {
    Record(TSeamKind::KillProcess, {QString::number(pid)});
    // Succeeds only for a pid that was started and has not ended or been killed yet.
    return FRunning.erase(pid) != 0;
}

TProcessRun TFakeSystemSeams::RunProcessAndWait(const std::vector<std::string>& argv, const std::string& workDir) {
    RecordProcess(TSeamKind::RunProcessAndWait, argv, workDir);
    TProcessRun run;
    run.Start.Error = ENOENT;
    if (const std::optional<TSeamAnswer> answer = NextAnswer(TSeamKind::RunProcessAndWait)) {
        run.Start.Error = answer->Accepted ? 0 : answer->Error;
        run.Start.Pid = answer->Accepted ? 1 : 0;  // a stand-in id: the run has ended on return
        // A failed run reports exit code -1 together with its error.
        run.ExitCode = answer->Accepted ? answer->Number : -1;
    }
    return run;
}

std::string TFakeSystemSeams::FindProgram(const std::string& name, const std::vector<std::string>& alsoTried) {
    RecordProcess(TSeamKind::FindProgram, alsoTried, name);  // recorded as name, then the places
    // A name never passed to SetProgram gives an empty string; the alsoTried places are only
    // recorded.
    const auto found = FPrograms.find(name);
    return found == FPrograms.end() ? std::string() : found->second;
}

}  // namespace qv
