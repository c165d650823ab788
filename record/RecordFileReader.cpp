#include "RecordFileReader.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "RecordColumns.h"
#include "RecordCsv.h"
#include "RecordFile.h"
#include "RecordRow.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"

namespace {
// The whole file in one allocation of its size, which a record's readers
// need at most once at a time.
std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::string bytes;
    if (file) {
        bytes.resize(static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)));
        file.seekg(0);
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    if (!file || file.bad())
        throw ERecordError(Format("記録ファイル '%s' を読めません: %s",
                                  {FromFileSystem(path), FromFileSystem(std::system_category().message(errno))}));
    return bytes;
}

std::int64_t LineBreaks(std::string_view bytes) { return std::count(bytes.begin(), bytes.end(), '\n'); }

std::string Utf8(const AnsiString& message) { return ShiftJisToUtf8(message.View()); }
}  // namespace

RecordFileContents ReadRecordFile(const std::string& path) { return ReadRecordBytes(FileBytes(path), path); }

RecordFileContents ReadRecordBytes(std::string_view bytes, const std::string& what) {
    RecordFileContents contents;
    ForEachRecordedSitting(
        bytes, what, [&](RecordedSitting&& sitting, std::int64_t) { contents.sittings.push_back(std::move(sitting)); },
        [&](std::string&& message) { contents.damaged.push_back(std::move(message)); });
    return contents;
}

void ForEachRecordedSitting(const std::string& path, const RecordedSittingTaker& take, const DamagedRowTaker& skip) {
    ForEachRecordedSitting(FileBytes(path), path, take, skip);
}

// The program ends every row with CRLF and writes no other, so the bytes
// are cut at each CRLF first: a row left unfinished, however its quotes
// stand, stays between two of them and cannot swallow the rows after it.
// A part may hold several rows that another tool ended with LF alone.
void ForEachRecordedSitting(std::string_view bytes, const std::string& what, const RecordedSittingTaker& take,
                            const DamagedRowTaker& skip) {
    // A file begun before the column of extra time holds one column less;
    // its rows read with that cell empty.
    std::size_t columns = 0;
    for (const RecordLayout layout : {RecordLayout::WithExtraTime, RecordLayout::Original}) {
        const std::string& header = RecordHeader(layout);
        if (!bytes.starts_with(header)) continue;
        bytes.remove_prefix(header.size());
        columns = RecordColumns().size() - (layout == RecordLayout::Original ? 1 : 0);
        break;
    }
    if (columns == 0)
        throw ERecordError(Format("'%s' は結果の記録ではありません (1 行目が記録の見出しではありません)", {FromFileSystem(what)}));
    std::int64_t line = 2;
    std::int64_t row = 1;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find("\r\n");
        const std::string_view part = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 2);
        std::vector<CsvRecordRow> rows;
        try {
            rows = ReadCsvRows(part, what);
        } catch (const ERecordError&) {
            ++row;
            skip(Utf8(Format("記録ファイル '%s' の %s 行目は CSV の行になっていない (引用符が閉じていないなど) ので、読み飛ばしました",
                             {FromFileSystem(what), IntToStr(line)})));
        }
        for (CsvRecordRow& csvRow : rows) {
            ++row;
            if (csvRow.cells.size() != columns) {
                skip(Utf8(Format("記録ファイル '%s' の %s 行目は、列が %s 個ではなく %s 個なので、読み飛ばしました",
                                 {FromFileSystem(what), IntToStr(line + csvRow.line - 1),
                                  IntToStr(static_cast<long long>(columns)),
                                  IntToStr(static_cast<long long>(csvRow.cells.size()))})));
                continue;
            }
            csvRow.cells.resize(RecordColumns().size());
            take({"", "", std::move(csvRow.cells)}, row);
        }
        line += LineBreaks(part) + 1;
    }
}
