#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FieldValue.h"

// An open table of one file format, read only. Records are numbered from 0
// here; the table component shows them from 1.
class TableReader {
public:
    virtual ~TableReader() = default;
    virtual const std::vector<FieldInfo>& Fields() const = 0;
    virtual std::int64_t RecordCount() const = 0;
    // Decodes field `field` of record `record`. Both are in range. A damaged
    // record raises TableDamaged.
    virtual FieldValue Value(std::int64_t record, int field) = 0;
};

// A file that does not hold what its format promises. The message says what
// is wrong, in Japanese, without the table's name; the component adds it.
class TableDamaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;  // UTF-8 message
};

// One file format: recognises its files and opens them.
class TableDriver {
public:
    virtual ~TableDriver() = default;
    // The lower-case file extension without its dot: "db", "csv".
    virtual std::string_view Extension() const = 0;
    // Opens the table whose main file is `file`. Raises TableDamaged when the
    // content is not a valid table of this format, and std::system_error
    // when the file cannot be read.
    virtual std::unique_ptr<TableReader> Open(const std::filesystem::path& file) const = 0;
};
