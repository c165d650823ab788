#include "BenchTables.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <unistd.h>

#include "ParadoxWriter.h"
#include "QuestionTable.h"

namespace fs = std::filesystem;

namespace {
void WriteCsv(const fs::path& file, const Records& records) {
    std::string text = "STR,CATEGORY0,CATEGORY1,CATEGORY2\r\n";
    for (const auto& record : records) text += record[0] + "," + record[1] + "," + record[2] + "," + record[3] + "\r\n";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

void WriteParadox(const fs::path& file, const Records& records) {
    WriteParadoxTable(file, {{"STR", 24}, {"CATEGORY0", 1}, {"CATEGORY1", 1}, {"CATEGORY2", 1}}, records);
}
}  // namespace

const TableFormat kCsvFormat{"csv", "csv", WriteCsv};
const TableFormat kParadoxFormat{"paradox", "db", WriteParadox};

BenchFolder::BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "vq-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

BenchFolder::~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

const QuestionTableFile& WrittenQuestionTable(const TableFormat& format, int count) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<QuestionTableFile>> tables;
    auto& written = tables[{format.name, count}];
    if (!written) {
        auto made = std::make_unique<QuestionTableFile>();
        made->file = made->folder.Path() / (std::string(kQuestionTableName) + "." + format.extension);
        format.write(made->file, MakeQuestionRecords(count));
        written = std::move(made);
    }
    return *written;
}

std::size_t ReadPlain(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + file.string());
    static char buffer[1 << 16];
    std::size_t total = 0;
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) total += static_cast<std::size_t>(got);
    ::close(fd);
    return total;
}

ThreadClock::duration ThreadClock::Now() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

namespace {
std::map<std::string, std::string>& NotedFigures() {
    static std::map<std::string, std::string> figures;
    return figures;
}
}  // namespace

void NoteFigure(const std::string& what, const std::string& figure) { NotedFigures()[what] = figure; }

void PrintNotedFigures() {
    for (const auto& [what, figure] : NotedFigures()) std::printf("%s: %s\n", what.c_str(), figure.c_str());
}
