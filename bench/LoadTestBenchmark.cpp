// Loading a question bank of 100,000 groups as the quiz screen loads its
// test (reading, grouping, shuffling all of them), in each table format,
// beside a plain read of the same file. Each iteration times both by the
// thread's CPU time; the bank is freed outside the timing, since the screen
// keeps it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>

#include "BenchTables.h"
#include "PreparedOrSkipped.h"
#include "QuestionBank.h"
#include "QuestionTable.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"

namespace {
constexpr double kTarget = 4;

// The table, checked once: every group read back as written, in order.
const QuestionTableFile& Prepare(const TableFormat& format, int groups) {
    static std::set<std::pair<std::string, int>> checked;
    const QuestionTableFile& written = WrittenQuestionTable(format, groups * 4);
    if (checked.insert({format.name, groups}).second) {
        const Records records = MakeQuestionRecords(groups * 4);
        const std::vector<TBody> bodies = LoadQuestionBank(written.folder.Path(), 0);
        bool same = bodies.size() == static_cast<std::size_t>(groups);
        for (std::size_t g = 0; same && g < bodies.size(); ++g) {
            same = bodies[g].Question == records[4 * g][0];
            for (int k = 0; k < 3; ++k) {
                const auto& answer = records[4 * g + 1 + static_cast<std::size_t>(k)];
                same = same && bodies[g].Answers[k] == answer[0];
                for (int c = 0; c < 3; ++c) same = same && bodies[g].Marks[k][c] == answer[1 + static_cast<std::size_t>(c)];
            }
        }
        if (!same) throw std::runtime_error(std::string(format.name) + " question bank reads back differently");
    }
    return written;
}

void LoadBank(benchmark::State& state, const TableFormat& format) {
    const int groups = static_cast<int>(state.range(0));
    const QuestionTableFile* table = PreparedOrSkipped(state, [&]() -> const QuestionTableFile& { return Prepare(format, groups); });
    if (!table) return;
    std::chrono::duration<double> plain{0}, load{0}, shuffle{0};
    for (auto _ : state) {
        const auto start = ThreadClock::Now();
        benchmark::DoNotOptimize(ReadPlain(table->file));
        const auto plainRead = ThreadClock::Now();
        std::vector<TBody> bodies = ReadQuestionBank(table->folder.Path());
        const auto read = ThreadClock::Now();
        ShuffleQuestionBank(bodies, groups);
        const auto shuffled = ThreadClock::Now();
        benchmark::DoNotOptimize(bodies.data());
        plain += plainRead - start;
        load += shuffled - plainRead;
        shuffle += shuffled - read;
        state.SetIterationTime(std::chrono::duration<double>(shuffled - plainRead).count());
    }
    const double iterations = static_cast<double>(state.iterations());
    const double ratio = load / plain;
    state.counters["plain_ms"] = 1000 * plain.count() / iterations;
    state.counters["load_ms"] = 1000 * load.count() / iterations;
    state.counters["shuffle_ms"] = 1000 * shuffle.count() / iterations;
    state.counters["ratio"] = ratio;
    char figure[128];
    std::snprintf(figure, sizeof figure, "%.2f (load %.2f ms, of which shuffle %.2f ms; plain read %.2f ms; target <= %g)",
                  ratio, 1000 * load.count() / iterations, 1000 * shuffle.count() / iterations,
                  1000 * plain.count() / iterations, kTarget);
    NoteFigure("ratio load test " + std::string(format.name) + ", " + std::to_string(groups) + " groups", figure);
}

void LoadTestCsv(benchmark::State& state) { LoadBank(state, kCsvFormat); }
void LoadTestParadox(benchmark::State& state) { LoadBank(state, kParadoxFormat); }
}  // namespace

BENCHMARK(LoadTestCsv)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LoadTestParadox)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);
