#include "TableHeader.h"

#include <string>

#include "LittleEndian.h"
#include "platform/db/TableDriver.h"

namespace {

// Offsets in the header. Tables of version 4.0 and later carry a second
// part from 0x58 to 0x77, so their field descriptors start later.
constexpr std::size_t kRecordSize = 0x00;
constexpr std::size_t kHeaderSize = 0x02;
constexpr std::size_t kFileType = 0x04;
constexpr std::size_t kBlockKiB = 0x05;
constexpr std::size_t kRecordCount = 0x06;
constexpr std::size_t kFileBlocks = 0x0C;
constexpr std::size_t kFirstBlock = 0x0E;
constexpr std::size_t kFieldCount = 0x21;
constexpr std::size_t kEncryption = 0x25;
constexpr std::size_t kVersion = 0x39;
constexpr std::size_t kSecondEncryption = 0x5C;
constexpr std::size_t kShortHeaderEnd = 0x58;
constexpr std::size_t kLongHeaderEnd = 0x78;

// Marks a 4.0+ header whose password word lives at kSecondEncryption.
constexpr std::uint32_t kEncryptionElsewhere = 0xFF00FF00;

constexpr std::uint8_t kKeyedTable = 0;
constexpr std::uint8_t kUnkeyedTable = 2;

constexpr std::uint8_t kFirstVersion = 3;   // 3.0
constexpr std::uint8_t kLongHeaderVersion = 5;  // 4.0
constexpr std::uint8_t kLongNameVersion = 12;   // 7.x
constexpr std::uint8_t kLastVersion = 12;

constexpr std::size_t kShortTableName = 79;
constexpr std::size_t kLongTableName = 261;

bool IsBlockKiB(std::uint8_t kib) {
    return (kib >= 1 && kib <= 4) || kib == 8 || kib == 16 || kib == 32;
}

}  // namespace

TableHeader ParseTableHeader(std::span<const std::uint8_t> bytes, std::uint64_t fileSize) {
    using std::to_string;
    if (bytes.size() < kShortHeaderEnd)
        throw TableDamaged("ヘッダーが短すぎます (" + to_string(bytes.size()) + " バイト)");
    const LittleEndian header(bytes);

    const std::uint8_t fileType = header.U8(kFileType);
    if (fileType != kKeyedTable && fileType != kUnkeyedTable)
        throw TableDamaged("表のデータファイルではありません (ファイルの種類 " + to_string(fileType) + ")");

    TableHeader result;
    result.version = header.U8(kVersion);
    if (result.version < kFirstVersion || result.version > kLastVersion)
        throw TableDamaged("ファイルの版 " + to_string(result.version) + " は読めない版です");
    const bool longHeader = result.version >= kLongHeaderVersion;
    if (longHeader && bytes.size() < kLongHeaderEnd)
        throw TableDamaged("ヘッダーが短すぎます (" + to_string(bytes.size()) + " バイト)");

    const std::uint32_t encryption = header.U32(kEncryption);
    const bool encrypted = longHeader && encryption == kEncryptionElsewhere
                               ? header.U32(kSecondEncryption) != 0
                               : encryption != 0;
    if (encrypted) throw TableDamaged("表が暗号化されているため読めません");

    result.recordSize = header.U16(kRecordSize);
    result.headerSize = header.U16(kHeaderSize);
    result.recordCount = header.U32(kRecordCount);
    result.fileBlocks = header.U16(kFileBlocks);
    result.firstBlock = header.U16(kFirstBlock);
    result.fieldCount = header.U16(kFieldCount);
    result.fieldsOffset = longHeader ? kLongHeaderEnd : kShortHeaderEnd;
    result.tableNameLength = result.version >= kLongNameVersion ? kLongTableName : kShortTableName;

    if (result.headerSize < result.fieldsOffset)
        throw TableDamaged("ヘッダーの大きさ " + to_string(result.headerSize) + " バイトは短すぎます");
    if (result.headerSize > fileSize)
        throw TableDamaged("ヘッダーの大きさ " + to_string(result.headerSize) + " バイトがファイルの大きさ " +
                           to_string(fileSize) + " バイトを超えています");

    const std::uint8_t blockKiB = header.U8(kBlockKiB);
    if (!IsBlockKiB(blockKiB))
        throw TableDamaged("ブロックの大きさの値 " + to_string(blockKiB) + " が正しくありません");
    result.blockSize = blockKiB * 1024u;

    if (result.fieldCount == 0) throw TableDamaged("項目が一つもありません");
    if (result.recordSize == 0 || result.recordSize > result.blockSize - kBlockHeaderSize)
        throw TableDamaged("レコードの長さ " + to_string(result.recordSize) + " バイトがブロックの大きさ " +
                           to_string(result.blockSize) + " バイトに合いません");

    const std::uint64_t blocksEnd =
        result.headerSize + std::uint64_t{result.fileBlocks} * result.blockSize;
    if (blocksEnd > fileSize)
        throw TableDamaged("ブロック数 " + to_string(result.fileBlocks) + " がファイルの大きさ " +
                           to_string(fileSize) + " バイトに収まりません");
    return result;
}
