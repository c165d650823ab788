/*
 * Stores sittings by opening the record file once and appending each sitting's row, letting the
 * file choose the row layout. One deadline bounds both the open and every append.
 */
#include "FileTarget.h"

#include <filesystem>
#include <system_error>

#include "RecordRow.h"

namespace {
std::string WholePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    // If the absolute path cannot be formed, the name falls back to the path as given.
    return error ? path : whole.lexically_normal().string();
}
}  // namespace

FileTarget::FileTarget(const std::string& path, const StopSignal* stop)
    : path_(path), name_(WholePath(path)), stop_(stop) {}

void FileTarget::Store(std::span<const RecordedSitting> sittings) {
    // One wait for the lock covers the whole store.
    const RecordFile::Deadline deadline = std::chrono::steady_clock::now() + RecordFile::kRowWait;
    const RecordFile file(path_, deadline, stop_);
    for (const RecordedSitting& sitting : sittings)
        file.Append([&sitting](RecordLayout layout) { return RecordRow(sitting.cells, layout); }, deadline, stop_);
}
