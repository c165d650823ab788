#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The question tables the load benchmarks read, written in each format.

using Records = std::vector<std::vector<std::string>>;

// The name every benchmark question table has, as a test's "<CODE>b".
inline const char* const kQuestionTableName = "benchb";

struct TableFormat {
    const char* name;
    const char* extension;
    void (*write)(const std::filesystem::path& file, const Records& records);
};
extern const TableFormat kCsvFormat;
extern const TableFormat kParadoxFormat;
