#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A test's tables written as CSV beside the running program, where the
// program looks for them, under a code of their own; removed again when
// the object goes. Also sets the command line to "<program> <code>".
class TestTables {
public:
    explicit TestTables(std::string code = {});
    ~TestTables();
    TestTables(const TestTables&) = delete;
    TestTables& operator=(const TestTables&) = delete;

    const std::string& Code() const { return code_; }

    // Writes <code><suffix>.csv with the given rows (cells in code page 932,
    // written as they are, each quoted).
    void Write(const std::string& suffix, const std::vector<std::vector<std::string>>& rows);
    // Writes a header table with these eight values in field order.
    void WriteHeader(const std::string& name, const std::string& categoryCount, const std::string& categories,
                     const std::string& total, const std::string& out, const std::string& limit,
                     const std::string& evaCount, const std::string& eva);
    // Writes a question table of `groups` groups: question i is "Qi", its
    // answers "Qi-0".."Qi-2", and answer k carries marks[k] in every group.
    void WriteQuestions(int groups, const std::vector<std::vector<std::string>>& marks = {
                                        {"A", "@", "@"}, {"@", "B", "@"}, {"@", "@", "@"}});
    void WriteEvaluation(const std::vector<std::string>& comments);
    void Remove(const std::string& suffix);

    static std::filesystem::path ProgramDirectory();

private:
    std::string code_;
    std::vector<std::filesystem::path> written_;
    std::vector<std::string> argvStorage_;
    std::vector<char*> argv_;
};
