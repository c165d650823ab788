#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ReadOnlyFile.h"

// Reads a file through one window of consecutive bytes, so that walking
// small pieces in file order costs one read per window, not one per piece.
class ReadWindow {
public:
    static constexpr std::size_t kDefaultSize = std::size_t{64} * 1024;

    explicit ReadWindow(const ReadOnlyFile& file, std::size_t size = kDefaultSize) : file_(file), size_(size) {}

    // The `length` bytes from `offset`, valid until the next call. Raises
    // TableDamaged when they do not lie inside the file.
    const std::uint8_t* Bytes(std::uint64_t offset, std::size_t length);

private:
    const ReadOnlyFile& file_;
    std::size_t size_;  // bytes read at a time, unless one piece is longer
    std::vector<std::uint8_t> bytes_;
    std::uint64_t start_ = 0;  // offset in the file of bytes_[0]
    std::size_t held_ = 0;     // bytes of the file in bytes_
};
