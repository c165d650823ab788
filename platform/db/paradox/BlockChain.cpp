#include "BlockChain.h"

#include <array>
#include <string>

#include "LittleEndian.h"
#include "platform/db/TableDriver.h"

namespace {

constexpr std::size_t kNextBlock = 0;
// The offset of the block's last record from the first; a block without
// records stores minus one record size.
constexpr std::size_t kLastRecordOffset = 4;

std::uint64_t BlockOffset(const TableHeader& header, std::uint16_t number) {
    return header.headerSize + std::uint64_t{number - 1u} * header.blockSize;
}

std::uint32_t RecordsInBlock(const TableHeader& header, std::uint16_t number, std::int16_t lastRecordOffset) {
    const int recordSize = header.recordSize;
    if (lastRecordOffset == -recordSize) return 0;
    const std::uint32_t room = (header.blockSize - kBlockHeaderSize) / header.recordSize;
    if (lastRecordOffset < 0 || lastRecordOffset % recordSize != 0 ||
        static_cast<std::uint32_t>(lastRecordOffset / recordSize) >= room)
        throw TableDamaged("ブロック " + std::to_string(number) + " のレコード数が正しくありません (最後のレコードの位置 " +
                           std::to_string(lastRecordOffset) + ")");
    return static_cast<std::uint32_t>(lastRecordOffset / recordSize) + 1;
}

}  // namespace

std::vector<DataBlock> WalkBlockChain(const ReadOnlyFile& file, const TableHeader& header) {
    using std::to_string;
    std::vector<DataBlock> blocks;
    std::vector<bool> visited(std::size_t{header.fileBlocks} + 1);
    std::int64_t records = 0;
    for (std::uint16_t number = header.firstBlock; number != 0;) {
        if (number > header.fileBlocks)
            throw TableDamaged("ブロックの連鎖がファイルの外を指しています (ブロック " + to_string(number) + "、ブロック数 " +
                               to_string(header.fileBlocks) + ")");
        if (visited[number])
            throw TableDamaged("ブロックの連鎖が循環しています (ブロック " + to_string(number) + " に戻ります)");
        visited[number] = true;

        const std::uint64_t offset = BlockOffset(header, number);
        std::array<std::uint8_t, kBlockHeaderSize> bytes;
        file.ReadAt(offset, bytes.data(), bytes.size());
        const LittleEndian blockHeader(bytes);
        const std::uint32_t count = RecordsInBlock(header, number, blockHeader.I16(kLastRecordOffset));
        if (count > 0) blocks.push_back({records, count, offset});
        records += count;
        number = blockHeader.U16(kNextBlock);
    }
    if (records != header.recordCount)
        throw TableDamaged("ヘッダーのレコード数 " + to_string(header.recordCount) + " がデータブロックのレコード数 " +
                           to_string(records) + " と合いません");
    return blocks;
}
