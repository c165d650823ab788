#include "TinyParadoxTable.h"

#include <stdexcept>

void PutU8(std::string& bytes, std::size_t offset, std::uint8_t value) { bytes.at(offset) = static_cast<char>(value); }

void PutU16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    PutU8(bytes, offset, static_cast<std::uint8_t>(value));
    PutU8(bytes, offset + 1, static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    PutU16(bytes, offset, static_cast<std::uint16_t>(value));
    PutU16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

namespace {

void PutBytes(std::string& bytes, std::size_t offset, const std::string& text) {
    if (offset + text.size() > bytes.size()) throw std::out_of_range("write past the table's end");
    bytes.replace(offset, text.size(), text);
}

// Record values are big-endian with the sign bit flipped.
void PutStoredLong(std::string& bytes, std::size_t offset, std::int32_t value) {
    const auto stored = static_cast<std::uint32_t>(value) ^ 0x80000000u;
    for (int i = 0; i < 4; ++i) PutU8(bytes, offset + i, static_cast<std::uint8_t>(stored >> (24 - 8 * i)));
}

void PutMemo(std::string& db, int record, const std::string& leader, std::uint32_t position,
             std::uint32_t length) {
    PutBytes(db, TinyParadoxTable::FieldOffset(record, 2), leader);
    PutU32(db, TinyParadoxTable::BlobPointerOffset(record), position);
    PutU32(db, TinyParadoxTable::BlobPointerOffset(record) + 4, length);
    PutU16(db, TinyParadoxTable::BlobPointerOffset(record) + 8, 1);
}

}  // namespace

std::size_t TinyParadoxTable::FieldOffset(int record, int field) {
    static constexpr std::size_t kFieldOffsets[] = {0, 4, 12, 26};
    const int block = record < 2 ? 1 : 2;
    const int inBlock = record < 2 ? record : record - 2;
    return BlockOffset(block) + 6 + static_cast<std::size_t>(inBlock) * kRecordSize +
           kFieldOffsets[static_cast<std::size_t>(field)];
}

std::string TinyParadoxTable::WholeMemo() { return std::string(40, 'w'); }
std::string TinyParadoxTable::SharedMemo() { return "twenty bytes of memo"; }

TinyParadoxTable::TinyParadoxTable() : db(kHeaderSize + 2 * kBlockSize, '\0'), mb(3 * 4096, '\0') {
    PutU16(db, 0x00, kRecordSize);
    PutU16(db, 0x02, kHeaderSize);
    PutU8(db, 0x04, 2);  // unkeyed table
    PutU8(db, 0x05, 1);  // 1 KiB blocks
    PutU32(db, 0x06, 3);
    PutU16(db, 0x0A, 2);  // blocks in use
    PutU16(db, 0x0C, 2);  // blocks in the file
    PutU16(db, 0x0E, 1);  // first block
    PutU16(db, 0x10, 2);  // last block
    PutU16(db, 0x21, 4);
    PutU32(db, 0x25, 0xFF00FF00);  // the password word is the one at 0x5C
    PutU8(db, 0x39, 0x0C);
    const std::uint8_t descriptors[] = {0x04, 4, 0x01, 8, 0x0C, 14, 0x09, 1};
    for (std::size_t i = 0; i < sizeof descriptors; ++i) PutU8(db, 0x78 + i, descriptors[i]);
    // Pointers (8 + 4 * 4 bytes) and the 261-byte table name come first.
    const std::size_t names = 0x78 + 8 + 4 + 16 + 261;
    PutBytes(db, 0x78 + 8 + 4 + 16, std::string("tiny.db"));
    PutBytes(db, names, std::string("ID\0NAME\0BODY\0FLAG", 18));

    PutU16(db, BlockOffset(1), 2);                    // next
    PutU16(db, BlockOffset(1) + 4, kRecordSize);      // last record at 27: two records
    PutU16(db, BlockOffset(2) + 2, 1);                // previous
    PutU16(db, BlockOffset(2) + 4, 0);                // one record

    const char* const titles[] = {"alpha", "beta", "gamma"};
    const std::uint8_t flags[] = {0x81, 0x80, 0x00};
    for (int record = 0; record < 3; ++record) {
        PutStoredLong(db, FieldOffset(record, 0), record + 1);
        PutBytes(db, FieldOffset(record, 1), titles[record]);
        PutU8(db, FieldOffset(record, 3), flags[record]);
    }
    PutMemo(db, 0, "abc", 0, 3);
    PutMemo(db, 1, "wwww", kWholeMemoBlock | 0xFF, 40);
    PutMemo(db, 2, "twen", kSharedMemoBlock, 20);  // slot 0

    // .mb: a header block, a block of one blob, a block shared by small ones.
    PutU16(mb, 1, 1);
    PutU8(mb, kWholeMemoBlock, 2);
    PutU16(mb, kWholeMemoBlock + 1, 1);
    PutU32(mb, kWholeMemoBlock + 3, 40);
    PutU16(mb, kWholeMemoBlock + 7, 1);
    PutBytes(mb, kWholeMemoBlock + 9, WholeMemo());
    PutU8(mb, kSharedMemoBlock, 3);
    PutU16(mb, kSharedMemoBlock + 1, 1);
    PutU8(mb, kSharedMemoBlock + 12, 21);  // data at 21 * 16 = 336
    PutU8(mb, kSharedMemoBlock + 13, 2);   // two 16-byte units
    PutU16(mb, kSharedMemoBlock + 14, 1);
    PutU8(mb, kSharedMemoBlock + 16, 20 % 16);
    PutBytes(mb, kSharedMemoBlock + 336, SharedMemo());
}
