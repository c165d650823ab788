// The program's own reader: the table opened and read in groups of four as
// the quiz screen's LoadTest reads its test, then, timed apart, the shuffle
// of every group.

#include <filesystem>

#include "LoadRuns.h"
#include "bench/QuestionBank.h"

int main(int argc, char** argv) {
    const auto load = [](const char* file, Stopwatch& watch) {
        std::vector<TBody> bodies = ReadQuestionBank(std::filesystem::path(file).parent_path());
        watch.Lap("load");
        ShuffleQuestionBank(bodies, static_cast<std::int32_t>(bodies.size()));
        watch.Lap("shuffle");
        return bodies;
    };
    const auto count = [](const std::vector<TBody>& bodies) {
        Counted counted{bodies.size(), 0};
        for (const TBody& body : bodies) {
            counted.bytes += static_cast<std::size_t>(body.Question.Length());
            for (int k = 0; k < 3; ++k) {
                counted.bytes += static_cast<std::size_t>(body.Answers[k].Length());
                for (int c = 0; c < 3; ++c) counted.bytes += static_cast<std::size_t>(body.Marks[k][c].Length());
            }
        }
        return counted;
    };
    return RunLoads(argc, argv, load, count);
}
