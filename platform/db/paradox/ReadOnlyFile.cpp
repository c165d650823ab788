#include "ReadOnlyFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/db/TableDriver.h"

namespace {

[[noreturn]] void ThrowSystemError(int error, const std::filesystem::path& path) {
    throw std::system_error(error, std::generic_category(), path.string());
}

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path) : path_(path) {
    // O_NONBLOCK keeps a FIFO in the table's place from stalling the open;
    // anything but a regular file is refused below.
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor_ < 0) ThrowSystemError(errno, path);
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
        const int error = errno;
        ::close(descriptor_);
        ThrowSystemError(error, path);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor_);
        ThrowSystemError(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, path);
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : descriptor_(other.descriptor_), size_(other.size_), path_(std::move(other.path_)) {
    other.descriptor_ = -1;
}

void ReadOnlyFile::ReadAt(std::uint64_t offset, void* destination, std::size_t length) const {
    auto* bytes = static_cast<char*>(destination);
    while (length > 0) {
        const ssize_t got = ::pread(descriptor_, bytes, length, static_cast<off_t>(offset));
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowSystemError(errno, path_);
        }
        if (got == 0) throw TableDamaged("ファイルが読んでいる途中で短くなりました");
        bytes += got;
        length -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
}
