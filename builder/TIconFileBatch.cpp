/*
 * Collects one icon row for each file that could be read and the paths of those that threw.
 * AppendTo hands all rows to the list in one insertion; until then the batch owns them and frees
 * them if they are never appended. FailureMessage turns the failed paths into one text.
 */
#include "builder/TIconFileBatch.h"

#include <QCoreApplication>
#include <QStringList>

#include <exception>

#include "builder/TIconRow.h"
#include "common/PathEdit.h"
#include "platform/qt/QtText.h"

namespace qv {
namespace {
// The most file names the failure message lists.
constexpr size_t kNamesShown = 20;
}  // namespace

TIconFileBatch::TIconFileBatch(QSize thumbnailSize) : FThumbnailSize(thumbnailSize) {}

TIconFileBatch::~TIconFileBatch() = default;

void TIconFileBatch::Load(const std::string& path) { FRows.push_back(TIconRow::Make(path, FThumbnailSize)); }

void TIconFileBatch::Add(const std::string& path) {
    try {
        Load(path);
    } catch (const std::exception&) {
        FFailed.push_back(path);
    }
}

QString TIconFileBatch::FailureMessage() const {
    QStringList lines{QCoreApplication::translate("TIconFileBatch", "アイコンの読み込みに失敗")};
    // With 25 failures the first 20 names are listed, then one line counting the other 5.
    for (size_t i = 0; i < FFailed.size() && i < kNamesShown; ++i) lines << PathToQ(ExtractFileName(FFailed[i]));
    if (FFailed.size() > kNamesShown)
        lines << QCoreApplication::translate("TIconFileBatch", "ほか %1 個のファイル").arg(FFailed.size() - kNamesShown);
    return lines.join(QLatin1Char('\n'));
}

// Clearing after the move leaves the vector surely empty, so a second AppendTo appends nothing.
void TIconFileBatch::AppendTo(QTreeWidget& list) { TIconRow::AppendAll(list, std::move(FRows)); FRows.clear(); }

}  // namespace qv
