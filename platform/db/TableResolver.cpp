#include "TableResolver.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "AsciiCase.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
AnsiString Quoted(const std::string& fileName) { return Format("'%s'", {FromFileSystem(fileName)}); }

AnsiString JoinFileNames(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    AnsiString joined;
    for (std::size_t i = 0; i < names.size(); ++i) joined += (i == 0 ? AnsiString() : Format("、")) + Quoted(names[i]);
    return joined;
}
}  // namespace

TableFile ResolveTable(const std::filesystem::path& directory, std::string_view tableName,
                       const std::vector<const TableDriver*>& drivers) {
    const AnsiString table = FromFileSystem(tableName);
    const AnsiString folder = FromFileSystem(directory.string());
    if (tableName.empty()) throw EDatabaseError(Format("テーブル名が空です (フォルダ '%s')", {folder}));

    std::vector<TableFile> found;
    std::vector<std::string> foundNames;
    std::error_code error;
    std::filesystem::directory_iterator entry(directory, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string fileName = entry->path().filename().string();
        for (const TableDriver* driver : drivers) {
            const std::string wanted = std::string(tableName) + "." + std::string(driver->Extension());
            std::error_code typeError;
            if (EqualsIgnoringAsciiCase(fileName, wanted) && entry->is_regular_file(typeError)) {
                found.push_back({driver, entry->path()});
                foundNames.push_back(fileName);
            }
        }
    }
    if (error)
        throw EDatabaseError(Format("テーブル '%s' を探すフォルダ '%s' を読めません: %s",
                                    {table, folder, FromFileSystem(error.message())}));

    if (found.size() > 1)
        throw EDatabaseError(Format("フォルダ '%s' にテーブル '%s' のファイルが %s 個あります: %s。"
                                    "どれを読むか決められないので、一つだけを残してください",
                                    {folder, table, IntToStr(static_cast<long long>(found.size())),
                                     JoinFileNames(foundNames)}));
    if (found.empty()) {
        std::vector<std::string> wanted;
        for (const TableDriver* driver : drivers) wanted.push_back(std::string(tableName) + "." + std::string(driver->Extension()));
        throw EDatabaseError(Format("テーブル '%s' がフォルダ '%s' にありません (%s を探しました)",
                                    {table, folder, JoinFileNames(wanted)}));
    }
    return found.front();
}
