#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "TableDriver.h"

// The file that holds a table, and the driver that reads it.
struct TableFile {
    const TableDriver* driver;
    std::filesystem::path path;
};

// Finds the one file "<tableName>.<extension>" in directory for any of the
// drivers, with ASCII letters of the file names matched case-insensitively,
// since tests are made on case-insensitive file systems. Raises
// EDatabaseError, naming the table and the directory, when the directory
// cannot be read, no file matches, or more than one does.
TableFile ResolveTable(const std::filesystem::path& directory, std::string_view tableName,
                       const std::vector<const TableDriver*>& drivers);
