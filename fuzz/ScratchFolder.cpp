#include "ScratchFolder.h"

#include <cstdlib>
#include <string>

namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}
}  // namespace

const std::filesystem::path& ScratchFolder(const char* prefix) {
    if (Folder().empty()) {
        std::error_code error;
        const std::filesystem::path parent = std::filesystem::is_directory("/dev/shm", error)
                                                 ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path();
        std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        Folder() = pattern;
        std::atexit(RemoveFolder);
    }
    return Folder();
}
