#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// What the load benchmarks share: question tables written in each format,
// the plain read they are measured against, the clock, and the ratios
// printed once every benchmark has run.

using Records = std::vector<std::vector<std::string>>;

// The name every benchmark question table has, as a test's "<CODE>b".
inline const char* const kQuestionTableName = "benchb";

struct TableFormat {
    const char* name;
    const char* extension;
    void (*write)(const std::filesystem::path& file, const Records& records);
};
extern const TableFormat kCsvFormat;
extern const TableFormat kParadoxFormat;

// A temporary folder, removed with everything in it.
class BenchFolder {
public:
    BenchFolder();
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The question table of MakeQuestionRecords(count) in one format, in a
// folder of its own (one folder may not hold a .csv and a .db of one name).
struct QuestionTableFile {
    BenchFolder folder;
    std::filesystem::path file;
};
// Written once per format and count for the whole run.
const QuestionTableFile& WrittenQuestionTable(const TableFormat& format, int count);

// Reads the file with read() in 64 KiB pieces (from the page cache, once a
// table has been written); returns the bytes read.
std::size_t ReadPlain(const std::filesystem::path& file);

// The CPU time of this thread (user and kernel), which other programs'
// load on a shared machine hardly moves.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    static duration Now();
};

// Figures printed after the benchmarks as "<what>: <figure>", in the order
// of what; a figure noted again for the same what replaces the first.
void NoteFigure(const std::string& what, const std::string& figure);
void PrintNotedFigures();
