#include "TestFolder.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

TestFolder::TestFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("velquora-check-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TestFolder::WriteCsv(const std::string& fileName, const std::vector<std::vector<std::string>>& rows) const {
    std::ofstream file(path_ / fileName, std::ios::binary | std::ios::trunc);
    file << "\xEF\xBB\xBF";
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            file << (i ? ",\"" : "\"");
            for (const char c : row[i]) file << (c == '"' ? "\"\"" : std::string(1, c));
            file << '"';
        }
        file << "\r\n";
    }
}

std::string TestFolder::Read(const std::string& fileName) const {
    std::ifstream file(path_ / fileName, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}
