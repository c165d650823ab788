#include "ParadoxTable.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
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
    : file_(file), blobs_(file), window_(file_), cachedBlock_(kNoBlock) {
    const std::vector<std::uint8_t> header = ReadHeader(file_);
    header_ = ParseTableHeader(header, file_.Size());
    layout_ = ParseFieldLayout(header, header_);
    for (const ParadoxField& field : layout_)
        fields_.push_back({field.name, field.type->kind, std::string(field.type->name)});
    blocks_ = WalkBlockChain(window_, header_);
}

const ParadoxField& ParadoxTable::CheckedField(std::int64_t record, int field) const {
    if (record < 0 || record >= RecordCount() || field < 0 || field >= static_cast<int>(layout_.size()))
        throw std::out_of_range("レコード番号か項目番号が範囲外です");
    return layout_[static_cast<std::size_t>(field)];
}

FieldValue ParadoxTable::Value(std::int64_t record, int field) {
    const ParadoxField& layout = CheckedField(record, field);
    const std::uint8_t* bytes = RecordBytes(record) + layout.offset;
    try {
        return DecodeField(layout, bytes, blobs_);
    } catch (const TableDamaged& damage) {
        throw TableDamaged(std::to_string(record + 1) + " 件目のレコードの " + FieldLabel(layout) + ": " +
                           damage.what());
    }
}

std::optional<std::string_view> ParadoxTable::StoredText(std::int64_t record, int field) {
    const ParadoxField& layout = CheckedField(record, field);
    if (layout.type->letter != 'A') return std::nullopt;
    // An alpha value ends at its first NUL, as DecodeField reads it.
    const auto* bytes = reinterpret_cast<const char*>(RecordBytes(record) + layout.offset);
    const char* end = std::find(bytes, bytes + layout.size, '\0');
    return std::string_view(bytes, static_cast<std::size_t>(end - bytes));
}

const std::uint8_t* ParadoxTable::RecordBytes(std::int64_t record) {
    const std::size_t index = BlockOf(record);
    cachedBlock_ = index;
    const DataBlock& block = blocks_[index];
    // The chain walk checked that the records lie inside the block and the
    // block inside the file.
    const std::size_t recordSize = header_.recordSize;
    const auto inBlock = static_cast<std::size_t>(record - block.firstRecord);
    return window_.Bytes(block.offset + kBlockHeaderSize + inBlock * recordSize, recordSize);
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
