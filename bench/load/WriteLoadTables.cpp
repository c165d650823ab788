// Writes the question tables the load benchmark reads, "<FOLDER>/<format>-
// <groups>/benchb.<extension>" for each format and each group count given,
// each in a folder of its own (one folder may not hold a .csv and a .db of
// one name). Each is read back by the program and checked against what was
// written. Prints for each: the file, its groups and the bytes of their
// thirteen texts.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/BenchTables.h"
#include "bench/QuestionBank.h"
#include "bench/QuestionTable.h"

namespace fs = std::filesystem;

namespace {
// The bytes of the thirteen texts of every group; throws unless the bank
// holds the records' groups in order.
std::size_t CheckedBytes(const std::vector<TBody>& bodies, const Records& records) {
    if (bodies.size() * 4 != records.size()) throw std::runtime_error("the program read another number of groups");
    std::size_t bytes = 0;
    const auto same = [&bytes](const AnsiString& read, const std::string& written) {
        if (read.View() != written) throw std::runtime_error("the program read another text than was written");
        bytes += written.size();
    };
    for (std::size_t g = 0; g < bodies.size(); ++g) {
        same(bodies[g].Question, records[4 * g][0]);
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& answer = records[4 * g + 1 + k];
            same(bodies[g].Answers[k], answer[0]);
            for (std::size_t c = 0; c < 3; ++c) same(bodies[g].Marks[k][c], answer[1 + c]);
        }
    }
    return bytes;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER GROUPS...\n", argv[0]);
        return 2;
    }
    try {
        for (int i = 2; i < argc; ++i) {
            const int groups = std::atoi(argv[i]);
            const Records records = MakeQuestionRecords(groups * 4);
            for (const TableFormat* format : {&kCsvFormat, &kParadoxFormat}) {
                const fs::path folder = fs::path(argv[1]) / (std::string(format->name) + "-" + std::to_string(groups));
                fs::create_directories(folder);
                const fs::path file = folder / (std::string(kQuestionTableName) + "." + format->extension);
                format->write(file, records);
                const std::size_t bytes = CheckedBytes(ReadQuestionBank(folder), records);
                std::printf("format=%s groups=%d bytes=%zu file=%s\n", format->name, groups, bytes, file.c_str());
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
