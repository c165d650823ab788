#include "TestTables.h"

#include <fstream>
#include <unistd.h>

#include "platform/text/CommandLine.h"

namespace {
std::string Quoted(const std::string& cell) {
    std::string quoted = "\"";
    for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}
}  // namespace

std::filesystem::path TestTables::ProgramDirectory() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

TestTables::TestTables(std::string code) : code_(std::move(code)) {
    static int counter = 0;
    if (code_.empty()) code_ = "vqt" + std::to_string(getpid()) + "n" + std::to_string(++counter);
    argvStorage_ = {"program", code_};
    for (std::string& argument : argvStorage_) argv_.push_back(argument.data());
    SetCommandLine(static_cast<int>(argv_.size()), argv_.data());
}

TestTables::~TestTables() {
    std::error_code ignored;
    for (const auto& path : written_) std::filesystem::remove(path, ignored);
}

void TestTables::Write(const std::string& suffix, const std::vector<std::vector<std::string>>& rows) {
    const auto path = ProgramDirectory() / (code_ + suffix + ".csv");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) file << (i ? "," : "") << Quoted(row[i]);
        file << "\r\n";
    }
    written_.push_back(path);
}

void TestTables::WriteHeader(const std::string& name, const std::string& categoryCount, const std::string& categories,
                             const std::string& total, const std::string& out, const std::string& limit,
                             const std::string& evaCount, const std::string& eva) {
    Write("h", {{"NAME", "CATEGORYCOUNT", "CATEGORY", "TOTAL", "OUT", "LIMIT", "EVACOUNT", "EVA"},
                {name, categoryCount, categories, total, out, limit, evaCount, eva}});
}

void TestTables::WriteQuestions(int groups, const std::vector<std::vector<std::string>>& marks) {
    std::vector<std::vector<std::string>> rows = {{"STR", "CATEGORY0", "CATEGORY1", "CATEGORY2"}};
    for (int i = 0; i < groups; ++i) {
        const std::string q = "Q" + std::to_string(i);
        rows.push_back({q, "@", "@", "@"});
        for (int k = 0; k < 3; ++k) rows.push_back({q + "-" + std::to_string(k), marks[k][0], marks[k][1], marks[k][2]});
    }
    Write("b", rows);
}

void TestTables::WriteEvaluation(const std::vector<std::string>& comments) {
    std::vector<std::vector<std::string>> rows = {{"STR"}};
    for (const auto& comment : comments) rows.push_back({comment});
    Write("e", rows);
}

void TestTables::Remove(const std::string& suffix) {
    std::error_code ignored;
    std::filesystem::remove(ProgramDirectory() / (code_ + suffix + ".csv"), ignored);
}
