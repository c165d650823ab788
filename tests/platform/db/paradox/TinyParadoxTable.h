#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A small, valid table built byte by byte, for tests that damage one thing
// in it. Fields: ID (I), NAME (A8), BODY (M14, a 4-byte leader), FLAG (L).
// Three records in two 1 KiB blocks (records 1-2 in block 1, record 3 in
// block 2). The bodies: "abc" in the leader; 40 bytes in a block of their
// own in the .mb; 20 bytes in a shared .mb block, slot 0.
struct TinyParadoxTable {
    TinyParadoxTable();

    std::string db;
    std::string mb;

    static constexpr std::size_t kHeaderSize = 0x200;
    static constexpr std::size_t kBlockSize = 1024;
    static constexpr std::size_t kRecordSize = 27;
    static constexpr std::size_t kWholeMemoBlock = 4096;   // in the .mb
    static constexpr std::size_t kSharedMemoBlock = 8192;  // in the .mb

    static std::size_t BlockOffset(int block) { return kHeaderSize + static_cast<std::size_t>(block - 1) * kBlockSize; }
    // Offset in the .db of field `field` (0 ID, 1 NAME, 2 BODY, 3 FLAG) of
    // record `record` (from 0).
    static std::size_t FieldOffset(int record, int field);
    static std::size_t BlobPointerOffset(int record) { return FieldOffset(record, 2) + 4; }

    static std::string WholeMemo();   // record 2's body
    static std::string SharedMemo();  // record 3's body
};

// Little-endian writes, as the file's bookkeeping is stored.
void PutU8(std::string& bytes, std::size_t offset, std::uint8_t value);
void PutU16(std::string& bytes, std::size_t offset, std::uint16_t value);
void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value);
