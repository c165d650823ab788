#pragma once

#include <cstdint>
#include <vector>

#include "ReadOnlyFile.h"
#include "TableHeader.h"

// A data block that holds records, in the order the chain visits it.
struct DataBlock {
    std::int64_t firstRecord = 0;  // number of its first record in the table
    std::uint32_t recordCount = 0;
    std::uint64_t offset = 0;      // of the block in the file
};

// Follows the chain of data blocks from the header's first block through
// each block's `next` link, which is the order of the records (it need not
// be the order in the file). Raises TableDamaged for a link outside the
// file, a loop, a block whose record count does not fit it, or records that
// do not add up to the header's count. Empty blocks are left out.
std::vector<DataBlock> WalkBlockChain(const ReadOnlyFile& file, const TableHeader& header);
