// Damaged tables, made by breaking one thing in a small good table, each
// giving its own clear error.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <system_error>

#include "../TempFolder.h"
#include "TinyParadoxTable.h"
#include "platform/db/paradox/ParadoxDriver.h"

namespace {

using Table = TinyParadoxTable;

// Reads every value of every record, as the program would.
void ReadAll(TableReader& reader) {
    for (std::int64_t record = 0; record < reader.RecordCount(); ++record)
        for (int field = 0; field < static_cast<int>(reader.Fields().size()); ++field) reader.Value(record, field);
}

TEST(ParadoxTable, ReadsTheSmallTableItsDamageCasesStartFrom) {
    const TempFolder folder;
    const Table table;
    folder.Write("tiny.mb", table.mb);
    const auto reader = ParadoxDriver().Open(folder.Write("tiny.db", table.db));

    ASSERT_EQ(reader->RecordCount(), 3);
    ASSERT_EQ(reader->Fields().size(), 4u);
    EXPECT_EQ(reader->Fields()[1].name, "NAME");
    EXPECT_EQ(reader->Fields()[2].typeName, "メモ (M)");
    EXPECT_EQ(reader->Value(2, 0).integer, 3);
    EXPECT_EQ(reader->Value(1, 1).bytes, "beta");
    EXPECT_EQ(reader->Value(0, 2).bytes, "abc");
    EXPECT_EQ(reader->Value(1, 2).bytes, Table::WholeMemo());
    EXPECT_EQ(reader->Value(2, 2).bytes, Table::SharedMemo());
    EXPECT_EQ(reader->Value(0, 3).integer, 1);
    EXPECT_EQ(reader->Value(1, 3).integer, 0);
    EXPECT_EQ(reader->Value(2, 3).kind, FieldValue::Kind::Null);
}

enum class BlobFiles { One, None, Two };

struct DamageCase {
    const char* what;
    std::function<void(Table&)> damage;
    std::string message;  // part of the error's message
    BlobFiles blobFiles = BlobFiles::One;
};

// Errors in values name the record and the field.
const std::string kBody2 = "2 件目のレコードの 3 番目の項目「BODY」: ";
const std::string kBody3 = "3 件目のレコードの 3 番目の項目「BODY」: ";

const DamageCase kDamageCases[] = {
    // The header
    {"a file shorter than a header", [](Table& t) { t.db.resize(0x40); }, "ヘッダーが短すぎます (64 バイト)"},
    {"an index file", [](Table& t) { PutU8(t.db, 0x04, 1); }, "表のデータファイルではありません (ファイルの種類 1)"},
    {"an unknown version", [](Table& t) { PutU8(t.db, 0x39, 0x0D); }, "ファイルの版 13 は読めない版です"},
    {"a table with a password", [](Table& t) { PutU32(t.db, 0x5C, 0x1234); }, "表が暗号化されているため読めません"},
    {"a 3.x-style password word", [](Table& t) { PutU32(t.db, 0x25, 0x1234); }, "表が暗号化されているため読めません"},
    {"a header size beyond the file", [](Table& t) { PutU16(t.db, 0x02, 0xF000); },
     "ヘッダーの大きさ 61440 バイトがファイルの大きさ 2560 バイトを超えています"},
    {"a header too small for the field descriptors", [](Table& t) { PutU16(t.db, 0x02, 0x100); },
     "項目の定義 (4 項目) がヘッダーに収まりません"},
    {"a header that cuts the field names", [](Table& t) { PutU16(t.db, 0x02, 0x1A0); }, "項目名がヘッダーに収まりません"},
    {"no fields", [](Table& t) { PutU16(t.db, 0x21, 0); }, "項目が一つもありません"},
    {"an unknown field type", [](Table& t) { PutU8(t.db, 0x7A, 0x07); },
     "2 番目の項目「NAME」の型 0x07 は知らない型です"},
    {"a field size its type cannot have", [](Table& t) { PutU8(t.db, 0x79, 3); },
     "1 番目の項目「ID」の長さ 3 は型 長整数 (I) に合いません"},
    {"field sizes not adding up to the record size", [](Table& t) { PutU16(t.db, 0x00, 28); },
     "項目の長さの合計 27 バイトがレコードの長さ 28 バイトと合いません"},
    {"an impossible block size", [](Table& t) { PutU8(t.db, 0x05, 5); }, "ブロックの大きさの値 5 が正しくありません"},
    {"a record longer than a block", [](Table& t) { PutU16(t.db, 0x00, 1020); },
     "レコードの長さ 1020 バイトがブロックの大きさ 1024 バイトに合いません"},
    {"more blocks than the file holds", [](Table& t) { PutU16(t.db, 0x0C, 3); },
     "ブロック数 3 がファイルの大きさ 2560 バイトに収まりません"},
    // The block chain
    {"a block chain that loops", [](Table& t) { PutU16(t.db, Table::BlockOffset(2), 1); },
     "ブロックの連鎖が循環しています (ブロック 1 に戻ります)"},
    {"a block chain that leaves the file", [](Table& t) { PutU16(t.db, Table::BlockOffset(1), 9); },
     "ブロックの連鎖がファイルの外を指しています (ブロック 9、ブロック数 2)"},
    {"a first block beyond the file", [](Table& t) { PutU16(t.db, 0x0E, 3); },
     "ブロックの連鎖がファイルの外を指しています (ブロック 3、ブロック数 2)"},
    {"a block with more records than it holds", [](Table& t) { PutU16(t.db, Table::BlockOffset(1) + 4, 27 * 40); },
     "ブロック 1 のレコード数が正しくありません (最後のレコードの位置 1080)"},
    {"a last record off the record boundary", [](Table& t) { PutU16(t.db, Table::BlockOffset(2) + 4, 5); },
     "ブロック 2 のレコード数が正しくありません (最後のレコードの位置 5)"},
    {"a record count beyond the blocks", [](Table& t) { PutU32(t.db, 0x06, 4); },
     "ヘッダーのレコード数 4 がデータブロックのレコード数 3 と合いません"},
    {"records but no first block", [](Table& t) { PutU16(t.db, 0x0E, 0); },
     "ヘッダーのレコード数 3 がデータブロックのレコード数 0 と合いません"},
    // Values
    {"a logical value that is neither true nor false", [](Table& t) { PutU8(t.db, Table::FieldOffset(0, 3), 0x42); },
     "1 件目のレコードの 4 番目の項目「FLAG」: 論理値 0x42 が正しくありません"},
    {"no blob file for a memo beyond its leader", [](Table&) {}, kBody2 + "メモファイル (tiny.mb) が見つかりません",
     BlobFiles::None},
    {"two blob files", [](Table&) {}, kBody2 + "メモファイル (.mb) が二つあります", BlobFiles::Two},
    {"a memo pointer outside the blob file", [](Table& t) { PutU32(t.db, Table::BlobPointerOffset(1), 0x10000FF); },
     kBody2 + "メモの位置 16777216 がメモファイル (12288 バイト) の外です"},
    {"a memo pointer at the blob file's header", [](Table& t) { PutU32(t.db, Table::BlobPointerOffset(2), 0); },
     kBody3 + "メモファイルの位置 0 のブロックの種類 0 が参照と合いません"},
    {"a memo pointer at the wrong kind of block",
     [](Table& t) { PutU32(t.db, Table::BlobPointerOffset(1), Table::kSharedMemoBlock | 0xFF); },
     kBody2 + "メモファイルの位置 8192 のブロックの種類 3 が参照と合いません"},
    {"a memo whose block records another length", [](Table& t) { PutU32(t.mb, Table::kWholeMemoBlock + 3, 41); },
     kBody2 + "メモの長さ 40 がメモファイルの記録 41 と合いません"},
    {"a memo longer than its block", [](Table& t) { PutU16(t.mb, Table::kWholeMemoBlock + 1, 0); },
     kBody2 + "メモ (40 バイト) がメモファイルのブロックに収まりません"},
    {"a blob file cut inside a memo", [](Table& t) { t.mb.resize(Table::kWholeMemoBlock + 20); },
     kBody2 + "メモ (40 バイト) がメモファイルのブロックに収まりません"},
    {"a memo slot beyond the slot table",
     [](Table& t) { PutU32(t.db, Table::BlobPointerOffset(2), Table::kSharedMemoBlock | 64); },
     kBody3 + "メモの番号 64 が正しくありません"},
    {"a memo slot that records another length", [](Table& t) { PutU8(t.mb, Table::kSharedMemoBlock + 13, 3); },
     kBody3 + "メモの番号 0 の記録が長さ 20 と合いません"},
    {"a memo slot whose data overlaps the slot table", [](Table& t) { PutU8(t.mb, Table::kSharedMemoBlock + 12, 1); },
     kBody3 + "メモの番号 0 の位置 16 が正しくありません"},
    {"a memo slot not in use", [](Table& t) { PutU8(t.mb, Table::kSharedMemoBlock + 12, 0); },
     kBody3 + "メモの番号 0 の位置 0 が正しくありません"},
    {"a blob file cut inside a slot table", [](Table& t) { t.mb.resize(Table::kSharedMemoBlock + 100); },
     kBody3 + "メモの位置 8192 がメモファイル (8292 バイト) の外です"},
    {"a memo slot running past its block", [](Table& t) { PutU8(t.mb, Table::kSharedMemoBlock + 12, 255); },
     kBody3 + "メモ (20 バイト) がメモファイルのブロックに収まりません"},
};

TEST(ParadoxTable, RefusesEachKindOfDamageWithItsOwnMessage) {
    for (const DamageCase& damageCase : kDamageCases) {
        SCOPED_TRACE(damageCase.what);
        const TempFolder folder;
        Table table;
        damageCase.damage(table);
        if (damageCase.blobFiles != BlobFiles::None) folder.Write("tiny.mb", table.mb);
        if (damageCase.blobFiles == BlobFiles::Two) folder.Write("TINY.MB", table.mb);
        const auto file = folder.Write("tiny.db", table.db);
        try {
            const auto reader = ParadoxDriver().Open(file);
            ReadAll(*reader);
            ADD_FAILURE() << "no error";
        } catch (const TableDamaged& error) {
            EXPECT_NE(std::string(error.what()).find(damageCase.message), std::string::npos) << error.what();
        }
    }
}

TEST(ParadoxTable, ReportsAFileItCannotReadAsASystemError) {
    const TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "folder.db");
    for (const char* name : {"missing.db", "folder.db"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(ParadoxDriver().Open(folder.Path() / name), std::system_error);
    }
}

}  // namespace
