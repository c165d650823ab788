#include "BlobFile.h"

#include <array>

#include "CompanionFile.h"
#include "LittleEndian.h"
#include "platform/db/TableDriver.h"

namespace {

using std::to_string;

// A blob pointer's first word names the block that holds the blob (its
// upper 24 bits, an offset into the file) and, in its low byte, the blob's
// slot when the block is shared by several small blobs; 0xFF when the
// blob has the block to itself.
constexpr std::uint32_t kSlotMask = 0xFF;
constexpr unsigned kWholeBlockSlot = 0xFF;

constexpr std::uint8_t kWholeBlockType = 2;
constexpr std::uint8_t kSuballocatedType = 3;

// A whole block: type, its length in 4 KiB units, the blob's length, a
// modification number, then the blob.
constexpr std::size_t kWholeHeaderSize = 9;
constexpr std::size_t kWholeUnits = 1;
constexpr std::size_t kWholeLength = 3;
constexpr std::uint64_t kUnitSize = 4096;

// A shared block of 4 KiB: type and length as above, then from byte 12 a
// table of 64 slots of 5 bytes each: the blob's offset in the block in
// 16-byte units, its length in 16-byte units rounded up, a modification
// number, and its length modulo 16.
constexpr std::size_t kSlotTable = 12;
constexpr std::size_t kSlotSize = 5;
constexpr unsigned kSlotCount = 64;
constexpr std::uint64_t kSuballocatedBlockSize = 4096;
constexpr std::uint64_t kChunk = 16;

[[noreturn]] void WrongBlockType(std::uint64_t blockStart, unsigned type) {
    throw TableDamaged("メモファイルの位置 " + to_string(blockStart) + " のブロックの種類 " + to_string(type) +
                       " が参照と合いません");
}

}  // namespace

AnsiString BlobFile::Read(std::uint32_t position, std::uint32_t length) {
    const std::uint64_t blockStart = position & ~kSlotMask;
    const unsigned slot = position & kSlotMask;
    if (!File().Holds(blockStart, kWholeHeaderSize)) OutsideFile(blockStart);
    return slot == kWholeBlockSlot ? ReadWhole(blockStart, length) : ReadSuballocated(blockStart, slot, length);
}

void BlobFile::OutsideFile(std::uint64_t blockStart) {
    throw TableDamaged("メモの位置 " + to_string(blockStart) + " がメモファイル (" + to_string(File().Size()) +
                       " バイト) の外です");
}

AnsiString BlobFile::ReadBlob(std::uint64_t offset, std::uint32_t length) {
    return AnsiString::Written(length, [&](char* bytes) { File().ReadAt(offset, bytes, length); });
}

const ReadOnlyFile& BlobFile::File() {
    if (!file_) {
        const auto path = FindCompanionFile(tableFile_, ".mb");
        if (!path) throw TableDamaged("メモファイル (" + tableFile_.stem().string() + ".mb) が見つかりません");
        file_.emplace(*path);
    }
    return *file_;
}

AnsiString BlobFile::ReadWhole(std::uint64_t blockStart, std::uint32_t length) {
    std::array<std::uint8_t, kWholeHeaderSize> bytes;
    File().ReadAt(blockStart, bytes.data(), bytes.size());
    const LittleEndian header(bytes);
    if (header.U8(0) != kWholeBlockType) WrongBlockType(blockStart, header.U8(0));
    const std::uint32_t stored = header.U32(kWholeLength);
    if (stored != length)
        throw TableDamaged("メモの長さ " + to_string(length) + " がメモファイルの記録 " + to_string(stored) + " と合いません");
    const std::uint64_t room = header.U16(kWholeUnits) * kUnitSize;
    if (kWholeHeaderSize + std::uint64_t{length} > room || !File().Holds(blockStart + kWholeHeaderSize, length))
        throw TableDamaged("メモ (" + to_string(length) + " バイト) がメモファイルのブロックに収まりません");

    return ReadBlob(blockStart + kWholeHeaderSize, length);
}

AnsiString BlobFile::ReadSuballocated(std::uint64_t blockStart, unsigned slot, std::uint32_t length) {
    if (slot >= kSlotCount) throw TableDamaged("メモの番号 " + to_string(slot) + " が正しくありません");
    std::array<std::uint8_t, kSlotTable + kSlotCount * kSlotSize> bytes;
    if (!File().Holds(blockStart, bytes.size())) OutsideFile(blockStart);
    File().ReadAt(blockStart, bytes.data(), bytes.size());
    const LittleEndian block(bytes);
    if (block.U8(0) != kSuballocatedType) WrongBlockType(blockStart, block.U8(0));

    const std::size_t entry = kSlotTable + slot * kSlotSize;
    const std::uint64_t start = block.U8(entry) * kChunk;
    const std::uint64_t chunks = block.U8(entry + 1);
    if (start < bytes.size())
        throw TableDamaged("メモの番号 " + to_string(slot) + " の位置 " + to_string(start) + " が正しくありません");
    if ((length + kChunk - 1) / kChunk != chunks)
        throw TableDamaged("メモの番号 " + to_string(slot) + " の記録が長さ " + to_string(length) + " と合いません");
    if (start + length > kSuballocatedBlockSize || !File().Holds(blockStart + start, length))
        throw TableDamaged("メモ (" + to_string(length) + " バイト) がメモファイルのブロックに収まりません");

    return ReadBlob(blockStart + start, length);
}
