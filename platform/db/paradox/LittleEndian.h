#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/db/TableDriver.h"

// Reads the little-endian numbers of a file's bookkeeping (headers, block
// links, blob pointers). Callers check ranges first so that they can say
// what is wrong; the check here only guarantees that nothing is read past
// the bytes.
class LittleEndian {
public:
    explicit LittleEndian(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Size() const noexcept { return bytes_.size(); }
    std::uint8_t U8(std::size_t offset) const { return bytes_[Checked(offset, 1)]; }
    std::uint16_t U16(std::size_t offset) const {
        const std::size_t at = Checked(offset, 2);
        return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
    }
    std::int16_t I16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    std::uint32_t U32(std::size_t offset) const {
        const std::size_t at = Checked(offset, 4);
        return static_cast<std::uint32_t>(bytes_[at]) | static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
               static_cast<std::uint32_t>(bytes_[at + 2]) << 16 | static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
    }

private:
    std::size_t Checked(std::size_t offset, std::size_t length) const {
        if (offset > bytes_.size() || length > bytes_.size() - offset)
            throw TableDamaged("ファイルの内容が途中で切れています");
        return offset;
    }

    std::span<const std::uint8_t> bytes_;
};
