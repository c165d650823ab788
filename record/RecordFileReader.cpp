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
    std::vector<RecordedSitting> sittings;
    for (CsvRecordRow& row : ReadCsvRows(bytes, what)) {
        if (row.cells.size() != columns)
            throw ERecordError(Format("記録ファイル '%s' の %s 行目は、列が %s 個ではなく %s 個です",
                                      {FromFileSystem(what), IntToStr(row.line + 1),
                                       IntToStr(static_cast<long long>(columns)),
                                       IntToStr(static_cast<long long>(row.cells.size()))}));
        row.cells.resize(RecordColumns().size());
        sittings.push_back({"", "", std::move(row.cells)});
    }
    return sittings;
}
