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
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"

namespace {
std::int64_t LineBreaks(std::string_view bytes) { return std::count(bytes.begin(), bytes.end(), '\n'); }

std::string Utf8(const AnsiString& message) { return ShiftJisToUtf8(message.View()); }
}  // namespace

RecordFileContents ReadRecordFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    if (file) bytes << file.rdbuf();
    if (!file || file.bad())
        throw ERecordError(Format("記録ファイル '%s' を読めません: %s",
                                  {FromFileSystem(path), FromFileSystem(std::system_category().message(errno))}));
    return ReadRecordBytes(bytes.str(), path);
}

// The program ends every row with CRLF and writes no other, so the bytes
// are cut at each CRLF first: a row left unfinished, however its quotes
// stand, stays between two of them and cannot swallow the rows after it.
// A part may hold several rows that another tool ended with LF alone.
RecordFileContents ReadRecordBytes(std::string_view bytes, const std::string& what) {
    const std::string& header = RecordHeader();
    if (!bytes.starts_with(header))
        throw ERecordError(Format("'%s' は結果の記録ではありません (1 行目が記録の見出しではありません)", {FromFileSystem(what)}));
    bytes.remove_prefix(header.size());
    RecordFileContents contents;
    std::int64_t line = 2;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find("\r\n");
        const std::string_view part = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 2);
        try {
            for (CsvRecordRow& row : ReadCsvRows(part, what)) {
                const std::int64_t rowLine = line + row.line - 1;
                if (row.cells.size() != RecordColumns().size()) {
                    contents.damaged.push_back(Utf8(Format(
                        "記録ファイル '%s' の %s 行目は、列が %s 個ではなく %s 個なので、読み飛ばしました",
                        {FromFileSystem(what), IntToStr(rowLine), IntToStr(static_cast<long long>(RecordColumns().size())),
                         IntToStr(static_cast<long long>(row.cells.size()))})));
                    continue;
                }
                contents.sittings.push_back({"", "", std::move(row.cells)});
            }
        } catch (const ERecordError&) {
            contents.damaged.push_back(
                Utf8(Format("記録ファイル '%s' の %s 行目は CSV の行になっていない (引用符が閉じていないなど) ので、読み飛ばしました",
                            {FromFileSystem(what), IntToStr(line)})));
        }
        line += LineBreaks(part) + 1;
    }
    return contents;
}
