#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "TableDriver.h"

// The file that holds a table, and the driver that reads it.
struct TableFile {
    const TableDriver* driver;
    std::filesystem::path path;
};

// The largest table file read: a test's tables are far smaller, and a file
// above it would take the memory and the time of several copies of it.
inline constexpr std::uintmax_t kLargestTableFile = 256u << 20;

// Finds the one file "<tableName>.<extension>" in directory for any of the
// drivers, with ASCII letters of the file names matched case-insensitively,
// since tests are made on case-insensitive file systems. Raises
// EDatabaseError, naming the table and the directory, when the directory
// cannot be read, no file matches, more than one does, the one that
// matches is not a regular file, or it is larger than kLargestTableFile.
TableFile ResolveTable(const std::filesystem::path& directory, std::string_view tableName,
                       const std::vector<const TableDriver*>& drivers);
