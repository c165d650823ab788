#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

// A file's bytes in one buffer that the reader may rewrite in place.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};

// Reads the whole regular file. Raises std::system_error when it cannot be
// opened or read.
FileBytes ReadFileBytes(const std::filesystem::path& file);
