#include "RecordFileReader.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "RecordColumns.h"
#include "RecordCsv.h"
#include "RecordFile.h"
#include "RecordRow.h"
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
}  // namespace

std::vector<RecordedSitting> ReadRecordFile(const std::string& path) { return ReadRecordBytes(FileBytes(path), path); }

std::vector<RecordedSitting> ReadRecordBytes(std::string_view bytes, const std::string& what) {
    std::vector<RecordedSitting> sittings;
    ForEachRecordedSitting(bytes, what, [&](RecordedSitting&& sitting, std::int64_t) { sittings.push_back(std::move(sitting)); });
    return sittings;
}

void ForEachRecordedSitting(const std::string& path, const RecordedSittingTaker& take) {
    ForEachRecordedSitting(FileBytes(path), path, take);
}

void ForEachRecordedSitting(std::string_view bytes, const std::string& what, const RecordedSittingTaker& take) {
    const std::string& header = RecordHeader();
    if (!bytes.starts_with(header))
        throw ERecordError(Format("'%s' は結果の記録ではありません (1 行目が記録の見出しではありません)", {FromFileSystem(what)}));
    bytes.remove_prefix(header.size());
    std::size_t offset = 0;
    std::int64_t line = 1;
    std::int64_t number = 1;
    for (CsvRecordRow row; ReadCsvRow(bytes, offset, line, row, what);) {
        if (row.cells.size() != RecordColumns().size())
            throw ERecordError(Format("記録ファイル '%s' の %s 行目は、列が %s 個ではなく %s 個です",
                                      {FromFileSystem(what), IntToStr(row.line + 1),
                                       IntToStr(static_cast<long long>(RecordColumns().size())),
                                       IntToStr(static_cast<long long>(row.cells.size()))}));
        take({"", "", std::move(row.cells)}, ++number);
    }
}
