#include "ParadoxWriter.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace {
constexpr std::size_t kBlockSize = 4096;
constexpr std::size_t kBlockHeaderSize = 6;  // next block, previous block, offset of the last record
constexpr std::size_t kFieldDescriptors = 0x78;  // after the two parts of a version 4.0+ header
constexpr std::size_t kTableNameRoom = 261;      // version 7 tables
constexpr std::uint8_t kAlpha = 0x01;

void Put16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

void Put32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    Put16(bytes, offset, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

std::string Header(const std::filesystem::path& file, const std::vector<AlphaField>& fields, std::size_t recordSize,
                   std::size_t recordCount, std::size_t blocks) {
    // Descriptors, the name pointers (table and fields), the table name, then
    // the field names; the whole header is rounded up to 2 KiB.
    std::string names;
    for (const AlphaField& field : fields) names += field.name + '\0';
    const std::size_t used = kFieldDescriptors + fields.size() * 2 + 4 + fields.size() * 4 + kTableNameRoom + names.size();
    const std::size_t headerSize = (used + 2047) / 2048 * 2048;

    std::string header(headerSize, '\0');
    Put16(header, 0x00, static_cast<std::uint16_t>(recordSize));
    Put16(header, 0x02, static_cast<std::uint16_t>(headerSize));
    header[0x04] = 2;  // unkeyed table
    header[0x05] = static_cast<char>(kBlockSize / 1024);
    Put32(header, 0x06, static_cast<std::uint32_t>(recordCount));
    Put16(header, 0x0A, static_cast<std::uint16_t>(blocks));  // blocks in use
    Put16(header, 0x0C, static_cast<std::uint16_t>(blocks));  // blocks in the file
    Put16(header, 0x0E, blocks > 0 ? 1 : 0);                 // first block
    Put16(header, 0x10, static_cast<std::uint16_t>(blocks));  // last block
    Put16(header, 0x21, static_cast<std::uint16_t>(fields.size()));
    header[0x39] = 0x0C;  // version 7
    Put16(header, 0x6A, 932);  // code page

    std::size_t at = kFieldDescriptors;
    for (const AlphaField& field : fields) {
        header[at++] = static_cast<char>(kAlpha);
        header[at++] = static_cast<char>(field.size);
    }
    at += 4 + fields.size() * 4;
    const std::string tableName = file.filename().string();
    header.replace(at, std::min(tableName.size(), kTableNameRoom - 1), tableName, 0, kTableNameRoom - 1);
    at += kTableNameRoom;
    header.replace(at, names.size(), names);
    return header;
}
}  // namespace

void WriteParadoxTable(const std::filesystem::path& file, const std::vector<AlphaField>& fields,
                       const std::vector<std::vector<std::string>>& records) {
    std::size_t recordSize = 0;
    for (const AlphaField& field : fields) recordSize += static_cast<std::size_t>(field.size);
    const std::size_t perBlock = (kBlockSize - kBlockHeaderSize) / recordSize;
    const std::size_t blocks = (records.size() + perBlock - 1) / perBlock;
    if (blocks > 0xFFFF) throw std::length_error("too many records for one Paradox table");

    std::string bytes = Header(file, fields, recordSize, records.size(), blocks);
    for (std::size_t block = 0; block < blocks; ++block) {
        std::string data(kBlockSize, '\0');
        const std::size_t first = block * perBlock;
        const std::size_t count = std::min(perBlock, records.size() - first);
        Put16(data, 0, static_cast<std::uint16_t>(block + 1 < blocks ? block + 2 : 0));
        Put16(data, 2, static_cast<std::uint16_t>(block));
        Put16(data, 4, static_cast<std::uint16_t>((count - 1) * recordSize));
        std::size_t at = kBlockHeaderSize;
        for (std::size_t r = first; r < first + count; ++r) {
            for (std::size_t f = 0; f < fields.size(); ++f) {
                const std::string& text = records[r][f];
                if (text.size() > static_cast<std::size_t>(fields[f].size)) throw std::length_error("text too long");
                data.replace(at, text.size(), text);
                at += static_cast<std::size_t>(fields[f].size);
            }
        }
        bytes += data;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}
