#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

// A regular file opened for reading at given offsets. Tables are read a
// block at a time instead of whole, so a large table costs one block of
// memory. Failures of the system raise std::system_error; a read that comes
// back short (the file shrank while it was open) raises TableDamaged.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::filesystem::path& path);
    ~ReadOnlyFile();
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(ReadOnlyFile&&) = delete;

    std::uint64_t Size() const noexcept { return size_; }
    // True when `length` bytes from `offset` lie inside the file.
    bool Holds(std::uint64_t offset, std::uint64_t length) const noexcept {
        return offset <= size_ && length <= size_ - offset;
    }
    // Fills `destination` with `length` bytes from `offset`; the caller has
    // checked the range with Holds.
    void ReadAt(std::uint64_t offset, void* destination, std::size_t length) const;

private:
    int descriptor_ = -1;
    std::uint64_t size_ = 0;
    std::filesystem::path path_;
};
