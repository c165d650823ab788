// The peak memory of loading a question bank of 100,000 groups as the quiz
// screen loads its test, in each table format: the growth of the peak
// resident set while one load runs, per group. Each table is written here
// and loaded by a fresh run of this program ("--load FORMAT FOLDER"), so
// that no memory freed earlier hides the load's own.

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A line of /proc/self/status, in KiB.
long StatusKilobytes(const char* key) {
    std::ifstream status("/proc/self/status");
    const std::size_t length = std::strlen(key);
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, length, key) == 0) return std::strtol(line.c_str() + length, nullptr, 10);
    return -1;
}

int Load(const char* folder) {
    // Writing 5 sets the peak to what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKilobytes("VmRSS:");
    try {
        const std::vector<TBody> bodies = LoadQuestionBank(folder, kGroups);
        const long peak = StatusKilobytes("VmHWM:");
        std::printf("%zu %ld\n", bodies.size(), peak - before);
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", ShiftJisToUtf8(error.Message().View()).c_str());
        return 1;
    }
    return 0;
}

// Runs this program on the table in folder; returns the groups it loaded
// and its peak growth in KiB.
bool MeasureInFreshRun(const char* self, const std::string& folder, std::size_t& groups, long& growth) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const char* arguments[] = {self, "--load", folder.c_str(), nullptr};
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, self, &actions, nullptr, const_cast<char**>(arguments), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char output[64] = {};
    const ssize_t got = spawned ? read(pipeEnds[0], output, sizeof output - 1) : -1;
    close(pipeEnds[0]);
    int status = 0;
    if (spawned) waitpid(child, &status, 0);
    return got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(output, "%zu %ld", &groups, &growth) == 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0) return Load(argv[2]);
    for (const TableFormat* format : {&kCsvFormat, &kParadoxFormat}) {
        const QuestionTableFile& table = WrittenQuestionTable(*format, kGroups * 4);
        std::size_t groups = 0;
        long growth = 0;
        if (!MeasureInFreshRun("/proc/self/exe", table.folder.Path().string(), groups, growth) || groups != kGroups) {
            std::printf("peak memory %s: the load failed\n", format->name);
            continue;
        }
        std::printf("peak memory per group %s, %d groups: %.0f bytes (peak RSS growth %.1f MiB; target <= %g)\n",
                    format->name, kGroups, growth * 1024.0 / kGroups, growth / 1024.0, kTargetBytesPerGroup);
    }
    return 0;
}
