#include "TableResolver.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include <sys/stat.h>

#include "AsciiCase.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"
#include "platform/text/SystemError.h"

namespace {
AnsiString Quoted(const std::string& fileName) { return Format("'%s'", {FromFileSystem(fileName)}); }

AnsiString JoinFileNames(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    AnsiString joined;
    for (std::size_t i = 0; i < names.size(); ++i) joined += (i == 0 ? AnsiString() : Format("、")) + Quoted(names[i]);
    return joined;
}
// What a path that is not a regular file is, for a message: "フォルダ".
AnsiString KindOf(const std::filesystem::path& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) return SystemErrorText(std::error_code(errno, std::generic_category()));
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) {
        const int error = errno;
        if (error == ELOOP) return Format("たどると元に戻るシンボリックリンク");
        if (S_ISLNK(link.st_mode) && error == ENOENT) {
            std::error_code ignored;
            return Format("リンク先 '%s' がないシンボリックリンク",
                          {FromFileSystem(std::filesystem::read_symlink(path, ignored).string())});
        }
        return SystemErrorText(std::error_code(error, std::generic_category()));
    }
    if (S_ISDIR(target.st_mode)) return Format("フォルダ");
    if (S_ISFIFO(target.st_mode)) return Format("名前付きパイプ (FIFO)");
    if (S_ISSOCK(target.st_mode)) return Format("ソケット");
    if (S_ISCHR(target.st_mode) || S_ISBLK(target.st_mode)) return Format("装置のファイル");
    return Format("通常のファイルではないもの");
}
}  // namespace

TableFile ResolveTable(const std::filesystem::path& directory, std::string_view tableName,
                       const std::vector<const TableDriver*>& drivers) {
    const AnsiString table = FromFileSystem(tableName);
    const AnsiString folder = FromFileSystem(directory.string());
    if (tableName.empty()) throw EDatabaseError(Format("テーブル名が空です (フォルダ '%s')", {folder}));

    std::vector<TableFile> found;
    std::vector<std::string> foundNames;
    std::vector<std::filesystem::path> notFiles;  // matching names that are no regular file
    std::error_code error;
    std::filesystem::directory_iterator entry(directory, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string fileName = entry->path().filename().string();
        for (const TableDriver* driver : drivers) {
            const std::string wanted = std::string(tableName) + "." + std::string(driver->Extension());
            std::error_code typeError;
            if (!EqualsIgnoringAsciiCase(fileName, wanted)) continue;
            if (entry->is_regular_file(typeError)) {
                found.push_back({driver, entry->path()});
                foundNames.push_back(fileName);
            } else {
                notFiles.push_back(entry->path());
            }
        }
    }
    if (error)
        throw EDatabaseError(Format("テーブル '%s' を探すフォルダ '%s' を読めません: %s",
                                    {table, folder, SystemErrorText(error)}));

    if (found.size() > 1)
        throw EDatabaseError(Format("フォルダ '%s' にテーブル '%s' のファイルが %s 個あります: %s。"
                                    "どれを読むか決められないので、一つだけを残してください",
                                    {folder, table, IntToStr(static_cast<long long>(found.size())),
                                     JoinFileNames(foundNames)}));
    if (found.empty() && !notFiles.empty()) {
        std::sort(notFiles.begin(), notFiles.end());
        throw EDatabaseError(Format("テーブル '%s' のファイル %s (フォルダ '%s') は%sです。テーブルは通常のファイルでなければ読めません",
                                    {table, Quoted(notFiles.front().filename().string()), folder, KindOf(notFiles.front())}));
    }
    if (found.empty()) {
        std::vector<std::string> wanted;
        for (const TableDriver* driver : drivers) wanted.push_back(std::string(tableName) + "." + std::string(driver->Extension()));
        throw EDatabaseError(Format("テーブル '%s' がフォルダ '%s' にありません (%s を探しました)",
                                    {table, folder, JoinFileNames(wanted)}));
    }
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(found.front().path, sizeError);
    if (!sizeError && size > kLargestTableFile)
        throw EDatabaseError(Format("テーブル '%s' のファイル %s (フォルダ '%s') は %s バイトあり、"
                                    "読めるのは %s バイト (256 MiB) までです",
                                    {table, Quoted(foundNames.front()), folder, IntToStr(static_cast<long long>(size)),
                                     IntToStr(static_cast<long long>(kLargestTableFile))}));
    return found.front();
}
