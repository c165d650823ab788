#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FieldTypes.h"
#include "TableHeader.h"

// One field as a record holds it.
struct ParadoxField {
    std::string name;        // as stored (bytes)
    const FieldType* type = nullptr;
    int size = 0;            // bytes in a record
    int offset = 0;          // from the start of the record
    int number = 0;          // 1 for the first field, for messages
};

// Reads the field descriptors and names from the header bytes and checks
// that they fit the header and add up to the record size.
std::vector<ParadoxField> ParseFieldLayout(std::span<const std::uint8_t> header, const TableHeader& table);

// "3 番目の項目「NAME」", for messages. Bytes outside printable ASCII are
// written as \xHH, since names are in the table's own code page.
std::string FieldLabel(const ParadoxField& field);
