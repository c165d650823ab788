#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Writes an unkeyed Paradox 7 table (version 0x0C, code page 932, 4 KiB
// blocks) of alpha fields, for the benchmark's tables only. Each record
// holds one text per field, at most the field's size; shorter texts are
// padded with NULs as the format stores them.
struct AlphaField {
    std::string name;
    int size;  // 1 to 255 bytes
};

void WriteParadoxTable(const std::filesystem::path& file, const std::vector<AlphaField>& fields,
                       const std::vector<std::vector<std::string>>& records);
