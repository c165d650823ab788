/*
 * Reads each source in turn: a database URI yields that database's sittings of the test, and any
 * other source is read as a record file row by row. Every row goes to the writer with a display
 * name and a key used to drop duplicates. A row whose cells fail to parse becomes a warning on the
 * writer and does not stop the run. Errors raised while opening or reading a source itself are not
 * caught here.
 */
#include "ReportSources.h"

#include "SittingCells.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"
#include "record/DatabaseTarget.h"
#include "record/DatabaseUri.h"
#include "record/RecordFileReader.h"

namespace {
// A row without a sitting_id is one sitting with every copy of itself.
std::string RowKey(const RecordedSitting& recorded) {
    // Rows with an id match by id alone; other rows are keyed on all their cells joined by the
    // 0x1f separator, so only identical rows collapse.
    if (!recorded.sittingId.empty()) return "id " + recorded.sittingId;
    std::string key = "row";
    for (const std::string& cell : recorded.cells) key += '\x1f' + cell;
    return key;
}

void Take(const std::string& name, const RecordedSitting& recorded, ReportWriter& writer) {
    try {
        writer.Add({name, RowKey(recorded), SittingFromCells(recorded.cells)});
    } catch (const Exception& error) {
        writer.Unreadable("受験 " + name + " は読めないので除きました: " + ShiftJisToUtf8(error.Message().View()));
    }
}
}  // namespace

void ReadReportSources(const std::vector<std::string>& sources, const std::string& code, ReportWriter& writer) {
    for (const std::string& source : sources) {
        if (IsDatabaseUri(source)) {
            const DatabaseTarget database{DatabaseUri(source)};
            for (const RecordedSitting& recorded : database.Read(code)) Take(recorded.sittingId, recorded, writer);
            continue;
        }
        ForEachRecordedSitting(source, [&](RecordedSitting&& recorded, std::int64_t row) {
            Take(recorded.sittingId.empty() ? source + ":" + std::to_string(row) : recorded.sittingId, recorded, writer);
        }, [&](std::string&& message) { writer.Unreadable(std::move(message)); });
    }
}
