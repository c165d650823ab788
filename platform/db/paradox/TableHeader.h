#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The fixed part of a table file's header: how records and blocks are laid
// out and where the field descriptors begin. Every value here has been
// checked against the file's size.
struct TableHeader {
    std::uint16_t recordSize = 0;    // bytes per record
    std::uint16_t headerSize = 0;    // bytes before the first data block
    std::uint32_t blockSize = 0;     // bytes per data block
    std::uint32_t recordCount = 0;   // as the header states it
    std::uint16_t fileBlocks = 0;    // data blocks in the file
    std::uint16_t firstBlock = 0;    // number of the first block of the chain, 0 for none
    std::uint16_t fieldCount = 0;
    std::uint8_t version = 0;        // 3 = 3.0 ... 12 = 7.x
    std::size_t fieldsOffset = 0;    // where the field descriptors start
    std::size_t tableNameLength = 0; // the fixed room for the table's name
};

// Every data block begins with its next and previous block numbers and the
// offset of its last record.
constexpr std::uint32_t kBlockHeaderSize = 6;

// The header bytes a caller must read before parsing: the whole header, or
// the whole file when it is shorter.
constexpr std::size_t kLongestHeader = 0xFFFF;

// Parses and checks the header at the start of `bytes`, the first bytes of
// a file of `fileSize` bytes. Raises TableDamaged saying what is wrong.
TableHeader ParseTableHeader(std::span<const std::uint8_t> bytes, std::uint64_t fileSize);
