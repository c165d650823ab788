#include "ParadoxTable.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "FieldDecoder.h"

namespace {

constexpr std::size_t kNoBlock = static_cast<std::size_t>(-1);

std::vector<std::uint8_t> ReadHeader(const ReadOnlyFile& file) {
    std::vector<std::uint8_t> bytes(std::min<std::uint64_t>(file.Size(), kLongestHeader));
    file.ReadAt(0, bytes.data(), bytes.size());
    return bytes;
}

}  // namespace

ParadoxTable::ParadoxTable(const std::filesystem::path& file)
    : file_(file), blobs_(file), cachedBlock_(kNoBlock) {
    const std::vector<std::uint8_t> header = ReadHeader(file_);
    header_ = ParseTableHeader(header, file_.Size());
    layout_ = ParseFieldLayout(header, header_);
    for (const ParadoxField& field : layout_)
        fields_.push_back({field.name, field.type->kind, std::string(field.type->name)});
    blocks_ = WalkBlockChain(file_, header_);
}

FieldValue ParadoxTable::Value(std::int64_t record, int field) {
    // The table component asks only for records and fields it has.
    assert(record >= 0 && record < RecordCount() && field >= 0 && field < static_cast<int>(layout_.size()));
    const ParadoxField& layout = layout_[static_cast<std::size_t>(field)];
    const std::uint8_t* bytes = RecordBytes(record) + layout.offset;
    try {
        return DecodeField(layout, bytes, blobs_);
    } catch (const TableDamaged& damage) {
        throw TableDamaged(std::to_string(record + 1) + " 件目のレコードの " + FieldLabel(layout) + ": " +
                           damage.what());
    }
}

const std::uint8_t* ParadoxTable::RecordBytes(std::int64_t record) {
    const std::size_t index = BlockOf(record);
    const DataBlock& block = blocks_[index];
    if (index != cachedBlock_) {
        // Only the part that holds records is read; the chain walk checked
        // that it lies inside the block and the block inside the file.
        block_.resize(kBlockHeaderSize + std::size_t{block.recordCount} * header_.recordSize);
        cachedBlock_ = kNoBlock;
        file_.ReadAt(block.offset, block_.data(), block_.size());
        cachedBlock_ = index;
    }
    const auto inBlock = static_cast<std::size_t>(record - block.firstRecord);
    return block_.data() + kBlockHeaderSize + inBlock * header_.recordSize;
}

std::size_t ParadoxTable::BlockOf(std::int64_t record) const {
    // Records are mostly read in order: try the block in hand first.
    if (cachedBlock_ != kNoBlock) {
        const DataBlock& cached = blocks_[cachedBlock_];
        if (record >= cached.firstRecord && record < cached.firstRecord + cached.recordCount) return cachedBlock_;
    }
    const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), record,
                                        [](std::int64_t r, const DataBlock& b) { return r < b.firstRecord; });
    return static_cast<std::size_t>(after - blocks_.begin()) - 1;
}
