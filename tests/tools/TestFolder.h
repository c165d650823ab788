#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A folder of its own under the system's temporary directory, removed with
// everything in it when the object goes.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a CSV file as a spreadsheet saves it in UTF-8: a byte-order
    // mark, every cell quoted, CRLF line ends.
    void WriteCsv(const std::string& fileName, const std::vector<std::vector<std::string>>& rows) const;
    std::string Read(const std::string& fileName) const;

private:
    std::filesystem::path path_;
};
