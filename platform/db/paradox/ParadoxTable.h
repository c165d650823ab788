#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "BlobFile.h"
#include "BlockChain.h"
#include "FieldLayout.h"
#include "ReadOnlyFile.h"
#include "TableHeader.h"
#include "platform/db/TableDriver.h"

// An open Paradox table. Opening checks the header, the fields and the whole
// block chain; values are decoded only when asked for, from the one data
// block read last, so memory stays at one block whatever the table's size.
class ParadoxTable final : public TableReader {
public:
    explicit ParadoxTable(const std::filesystem::path& file);

    const std::vector<FieldInfo>& Fields() const override { return fields_; }
    std::int64_t RecordCount() const override { return header_.recordCount; }
    FieldValue Value(std::int64_t record, int field) override;

    // The fields with their type codes and sizes, for tools and checks that
    // need more than Fields() tells.
    const std::vector<ParadoxField>& Layout() const { return layout_; }

private:
    const std::uint8_t* RecordBytes(std::int64_t record);
    std::size_t BlockOf(std::int64_t record) const;

    ReadOnlyFile file_;
    TableHeader header_;
    std::vector<ParadoxField> layout_;
    std::vector<FieldInfo> fields_;
    std::vector<DataBlock> blocks_;
    BlobFile blobs_;
    std::vector<std::uint8_t> block_;  // the bytes of blocks_[cachedBlock_]
    std::size_t cachedBlock_;
};
