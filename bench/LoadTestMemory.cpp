// The peak memory of loading a question bank of 100,000 groups as the quiz
// screen loads its test, in each table format: the growth of the peak
// resident set while one load runs, per group. Each table is written here
// and loaded by a fresh run of this program ("--load FILE"), so that no
// memory freed earlier hides the load's own. That run also times its one
// load, which pays for every page the bank takes, against a plain read of
// the file (thread CPU time), and its peak against the table file's size.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchTables.h"
#include "QuestionBank.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"

extern char** environ;

namespace {
constexpr int kGroups = 100'000;
constexpr double kTargetBytesPerGroup = 512;
// However large a table is, loading it is to take no more than about twice
// its bytes: the file's and the texts'.
constexpr double kTargetTimesTableBytes = 2;

// A line of /proc/self/status, in KiB.
long StatusKilobytes(const char* key) {
    std::ifstream status("/proc/self/status");
    const std::size_t length = std::strlen(key);
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, length, key) == 0) return std::strtol(line.c_str() + length, nullptr, 10);
    return -1;
}

double Milliseconds(ThreadClock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

int Load(const char* file) {
    const auto start = ThreadClock::Now();
    ReadPlain(file);
    const auto read = ThreadClock::Now();
    // Writing 5 sets the peak to what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKilobytes("VmRSS:");
    try {
        const auto loading = ThreadClock::Now();
        const std::vector<TBody> bodies = LoadQuestionBank(std::filesystem::path(file).parent_path(), kGroups);
        const auto loaded = ThreadClock::Now();
        const long peak = StatusKilobytes("VmHWM:");
        std::printf("%zu %ld %.2f %.2f\n", bodies.size(), peak - before, Milliseconds(loaded - loading),
                    Milliseconds(read - start));
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", ShiftJisToUtf8(error.Message().View()).c_str());
        return 1;
    }
    return 0;
}

// What a fresh run of this program measured.
struct FreshLoad {
    std::size_t groups = 0;
    long growthKilobytes = 0;
    double loadMilliseconds = 0;
    double plainMilliseconds = 0;
};

// Runs this program on the table file.
bool MeasureInFreshRun(const char* self, const std::string& file, FreshLoad& measured) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const char* arguments[] = {self, "--load", file.c_str(), nullptr};
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, self, &actions, nullptr, const_cast<char**>(arguments), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char output[128] = {};
    const ssize_t got = spawned ? read(pipeEnds[0], output, sizeof output - 1) : -1;
    close(pipeEnds[0]);
    int status = 0;
    if (spawned) waitpid(child, &status, 0);
    return got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(output, "%zu %ld %lf %lf", &measured.groups, &measured.growthKilobytes,
                       &measured.loadMilliseconds, &measured.plainMilliseconds) == 4;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0) return Load(argv[2]);
    for (const TableFormat* format : {&kCsvFormat, &kParadoxFormat}) {
        const QuestionTableFile& table = WrittenQuestionTable(*format, kGroups * 4);
        FreshLoad measured;
        if (!MeasureInFreshRun("/proc/self/exe", table.file.string(), measured) || measured.groups != kGroups) {
            std::printf("peak memory %s: the load failed\n", format->name);
            continue;
        }
        std::printf("peak memory per group %s, %d groups: %.0f bytes (peak RSS growth %.1f MiB; target <= %g); "
                    "first load in a fresh process %.2f ms, plain read %.2f ms\n",
                    format->name, kGroups, measured.growthKilobytes * 1024.0 / kGroups,
                    measured.growthKilobytes / 1024.0, kTargetBytesPerGroup, measured.loadMilliseconds,
                    measured.plainMilliseconds);
        // A Paradox table keeps its long texts in the memo file beside it.
        std::error_code error, noMemos;
        std::filesystem::path memos = table.file;
        memos.replace_extension(".mb");
        const std::uintmax_t memoBytes = std::filesystem::file_size(memos, noMemos);
        const auto tableBytes =
            static_cast<double>(std::filesystem::file_size(table.file, error) + (noMemos ? 0 : memoBytes));
        if (!error && tableBytes > 0)
            std::printf("peak memory against the table's bytes %s: %.2f times (target <= %g)\n", format->name,
                        measured.growthKilobytes * 1024.0 / tableBytes, kTargetTimesTableBytes);
    }
    return 0;
}
