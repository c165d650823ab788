#include "RecordFileReader.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "RecordColumns.h"
#include "RecordCsv.h"
#include "RecordFile.h"
#include "RecordRow.h"
#include "platform/text/Format.h"

std::vector<RecordedSitting> ReadRecordFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    if (file) bytes << file.rdbuf();
    if (!file || file.bad())
        throw ERecordError(Format("記録ファイル '%s' を読めません: %s",
                                  {FromFileSystem(path), FromFileSystem(std::system_category().message(errno))}));
    return ReadRecordBytes(bytes.str(), path);
}

std::vector<RecordedSitting> ReadRecordBytes(std::string_view bytes, const std::string& what) {
    const std::string& header = RecordHeader();
    if (!bytes.starts_with(header))
        throw ERecordError(Format("'%s' は結果の記録ではありません (1 行目が記録の見出しではありません)", {FromFileSystem(what)}));
    bytes.remove_prefix(header.size());
    std::vector<RecordedSitting> sittings;
    for (CsvRecordRow& row : ReadCsvRows(bytes, what)) {
        if (row.cells.size() != RecordColumns().size())
            throw ERecordError(Format("記録ファイル '%s' の %s 行目は、列が %s 個ではなく %s 個です",
                                      {FromFileSystem(what), IntToStr(row.line + 1),
                                       IntToStr(static_cast<long long>(RecordColumns().size())),
                                       IntToStr(static_cast<long long>(row.cells.size()))}));
        sittings.push_back({"", "", std::move(row.cells)});
    }
    return sittings;
}
