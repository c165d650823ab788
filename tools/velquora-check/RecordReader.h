#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Findings.h"
#include "platform/db/TTable.h"

// Reads fields of an open table's current record as the program reads
// them; where the program would stop, the error becomes a finding on this
// record and the value is absent.
class RecordReader {
public:
    RecordReader(TTable& table, std::string file, Findings& findings)
        : table_(table), file_(std::move(file)), findings_(findings) {}

    bool HasField(const char* field);
    std::optional<AnsiString> Text(const char* field);
    std::optional<std::int32_t> Integer(const char* field);

private:
    // The likely fix for a field that does not read as an integer.
    std::string IntegerHint(const char* field);

    TTable& table_;
    std::string file_;
    Findings& findings_;
};
