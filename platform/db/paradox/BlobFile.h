#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "ReadOnlyFile.h"
#include "platform/text/AnsiString.h"

// The blob file (.mb) beside a table: memo texts and binary values longer
// than their field's leader. It is looked for and opened only when the
// first such value is read, so a table whose blobs all fit their leaders
// needs none.
class BlobFile {
public:
    explicit BlobFile(std::filesystem::path tableFile) : tableFile_(std::move(tableFile)) {}

    // The `length` bytes that a field's blob pointer (`position`, the
    // pointer's first word) refers to. Raises TableDamaged when there is no
    // blob file or the pointer does not lead to a blob of that length.
    AnsiString Read(std::uint32_t position, std::uint32_t length);

private:
    const ReadOnlyFile& File();
    [[noreturn]] void OutsideFile(std::uint64_t blockStart);
    // The blob's bytes, read from the file straight into its text.
    AnsiString ReadBlob(std::uint64_t offset, std::uint32_t length);
    AnsiString ReadWhole(std::uint64_t blockStart, std::uint32_t length);
    AnsiString ReadSuballocated(std::uint64_t blockStart, unsigned slot, std::uint32_t length);

    std::filesystem::path tableFile_;
    std::optional<ReadOnlyFile> file_;
};
