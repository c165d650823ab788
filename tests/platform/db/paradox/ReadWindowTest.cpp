// Tables are read through a window of consecutive bytes: pieces inside it,
// across its edge, before it and at the file's end must all come back as
// the file holds them; a table of many blocks, chained backwards through a
// file larger than the window, must read back record by record.

#include <gtest/gtest.h>

#include <string>

#include "../TempFolder.h"
#include "TinyParadoxTable.h"
#include "platform/db/paradox/ParadoxDriver.h"
#include "platform/db/paradox/ReadWindow.h"

namespace {

std::string Numbered(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

TEST(ReadWindow, GivesEveryPieceAsTheFileHoldsIt) {
    const TempFolder folder;
    const std::string bytes = Numbered(100);
    const ReadOnlyFile file(folder.Write("bytes", bytes));
    ReadWindow window(file, 16);
    struct Piece {
        std::uint64_t offset;
        std::size_t length;
    };
    // In order, inside, across the edge, backwards, longer than the window,
    // up to the last byte.
    for (const Piece piece : {Piece{0, 4}, {4, 12}, {14, 6}, {2, 3}, {30, 40}, {95, 5}, {100, 0}, {50, 1}}) {
        const std::uint8_t* got = window.Bytes(piece.offset, piece.length);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(got), piece.length), bytes.substr(piece.offset, piece.length))
            << "at " << piece.offset << ", " << piece.length << " bytes";
    }
    EXPECT_THROW(window.Bytes(96, 5), TableDamaged);
    EXPECT_THROW(window.Bytes(101, 0), TableDamaged);
    EXPECT_EQ(*window.Bytes(50, 1), static_cast<std::uint8_t>(bytes[50]));
}

// The small table's fields and sizes in `blocks` 1 KiB blocks of 37 records
// each, chained from the last block in the file to the first.
std::string ManyBlocksTable(int blocks, int& records) {
    using Table = TinyParadoxTable;
    constexpr int kPerBlock = static_cast<int>((Table::kBlockSize - 6) / Table::kRecordSize);
    std::string db = Table().db.substr(0, Table::kHeaderSize);
    db.resize(Table::kHeaderSize + static_cast<std::size_t>(blocks) * Table::kBlockSize, '\0');
    records = blocks * kPerBlock;
    PutU32(db, 0x06, static_cast<std::uint32_t>(records));
    PutU16(db, 0x0A, static_cast<std::uint16_t>(blocks));
    PutU16(db, 0x0C, static_cast<std::uint16_t>(blocks));
    PutU16(db, 0x0E, static_cast<std::uint16_t>(blocks));
    PutU16(db, 0x10, 1);
    int record = 0;
    for (int number = blocks; number >= 1; --number) {
        const std::size_t block = Table::BlockOffset(number);
        PutU16(db, block, static_cast<std::uint16_t>(number - 1));
        PutU16(db, block + 2, static_cast<std::uint16_t>(number < blocks ? number + 1 : 0));
        PutU16(db, block + 4, static_cast<std::uint16_t>((kPerBlock - 1) * Table::kRecordSize));
        for (int slot = 0; slot < kPerBlock; ++slot, ++record) {
            const std::size_t at = block + 6 + static_cast<std::size_t>(slot) * Table::kRecordSize;
            // A long is big-endian with its sign bit flipped.
            const std::uint32_t stored = static_cast<std::uint32_t>(record) ^ 0x80000000u;
            for (int i = 0; i < 4; ++i) PutU8(db, at + i, static_cast<std::uint8_t>(stored >> (24 - 8 * i)));
            const std::string name = "r" + std::to_string(record);
            db.replace(at + 4, name.size(), name);
        }
    }
    return db;
}

TEST(ReadWindow, ATableLargerThanTheWindowReadsBackInChainOrder) {
    const TempFolder folder;
    int records = 0;
    const std::string db = ManyBlocksTable(200, records);
    ASSERT_GT(db.size(), 3 * ReadWindow::kDefaultSize);
    folder.Write("many.mb", TinyParadoxTable().mb);
    const auto reader = ParadoxDriver().Open(folder.Write("many.db", db));
    ASSERT_EQ(reader->RecordCount(), records);
    // Twice, so that the second walk starts again from a window at the end.
    for (int pass = 0; pass < 2; ++pass)
        for (int record = 0; record < records; ++record) {
            ASSERT_EQ(reader->Value(record, 0).integer, record) << "record " << record;
            ASSERT_EQ(reader->StoredText(record, 1), "r" + std::to_string(record)) << "record " << record;
        }
}

}  // namespace
