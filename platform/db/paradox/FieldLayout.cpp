#include "FieldLayout.h"

#include <algorithm>
#include <cstdio>

#include "platform/db/TableDriver.h"

namespace {

// After the descriptors (type and size, a byte each) come a 4-byte pointer
// to the table's name and one to each field's name, which are meaningful
// only in the memory of the program that wrote the file, then the table's
// name in its fixed room, then the field names, each ending in a NUL.
constexpr std::size_t kDescriptorSize = 2;
constexpr std::size_t kPointerSize = 4;

}  // namespace

std::vector<ParadoxField> ParseFieldLayout(std::span<const std::uint8_t> header, const TableHeader& table) {
    using std::to_string;
    header = header.first(table.headerSize);
    const std::size_t count = table.fieldCount;
    const std::size_t namesOffset =
        table.fieldsOffset + count * (kDescriptorSize + kPointerSize) + kPointerSize + table.tableNameLength;
    if (namesOffset > header.size())
        throw TableDamaged("項目の定義 (" + to_string(count) + " 項目) がヘッダーに収まりません");

    std::vector<ParadoxField> fields(count);
    std::size_t nameStart = namesOffset;
    for (std::size_t i = 0; i < count; ++i) {
        const auto rest = header.subspan(nameStart);
        const auto end = std::find(rest.begin(), rest.end(), std::uint8_t{0});
        if (end == rest.end()) throw TableDamaged("項目名がヘッダーに収まりません");
        fields[i].name.assign(rest.begin(), end);
        fields[i].number = static_cast<int>(i + 1);
        nameStart += fields[i].name.size() + 1;
    }

    int offset = 0;
    for (std::size_t i = 0; i < count; ++i) {
        ParadoxField& field = fields[i];
        const std::uint8_t code = header[table.fieldsOffset + i * kDescriptorSize];
        const std::uint8_t size = header[table.fieldsOffset + i * kDescriptorSize + 1];
        field.type = FindFieldType(code);
        if (field.type == nullptr) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", code);
            throw TableDamaged(FieldLabel(field) + "の型 " + hex + " は知らない型です");
        }
        field.size = code == kBcdType ? kBcdSize : size;
        if (field.size < field.type->minimumSize || field.size > field.type->maximumSize)
            throw TableDamaged(FieldLabel(field) + "の長さ " + to_string(size) + " は型 " +
                               std::string(field.type->name) + " に合いません");
        field.offset = offset;
        offset += field.size;
    }
    if (offset != table.recordSize)
        throw TableDamaged("項目の長さの合計 " + to_string(offset) + " バイトがレコードの長さ " +
                           to_string(table.recordSize) + " バイトと合いません");
    return fields;
}

std::string FieldLabel(const ParadoxField& field) {
    std::string label = std::to_string(field.number) + " 番目の項目「";
    for (const char c : field.name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            label += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            label += hex;
        }
    }
    return label + "」";
}
