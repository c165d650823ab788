#include "CompanionFile.h"

#include <string>
#include <system_error>

#include "platform/db/AsciiCase.h"
#include "platform/db/TableDriver.h"

std::optional<std::filesystem::path> FindCompanionFile(const std::filesystem::path& mainFile,
                                                       std::string_view extension) {
    const std::string wanted = mainFile.stem().string() + std::string(extension);
    std::filesystem::path directory = mainFile.parent_path();
    if (directory.empty()) directory = ".";

    std::optional<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!EqualsIgnoringAsciiCase(entry->path().filename().string(), wanted)) continue;
        if (found)
            throw TableDamaged("メモファイル (.mb) が二つあります (" + found->filename().string() + " と " +
                               entry->path().filename().string() + ")");
        found = entry->path();
    }
    if (error) throw std::system_error(error, directory.string());
    return found;
}
