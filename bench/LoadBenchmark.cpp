// Opening a question table through TTable and reading all four fields of
// every record as text, in each table format, beside a plain sequential
// read of the same file (read() in 64 KiB pieces, from the page cache).
// Each iteration times both, one after the other. The time reported is the
// table's: open and walk.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "BenchTables.h"
#include "PreparedOrSkipped.h"
#include "QuestionTable.h"
#include "platform/db/TTable.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"

namespace {
namespace fs = std::filesystem;

void OpenTable(TTable& table, const fs::path& folder) {
    table.DatabaseName = folder.string();
    table.TableName = kQuestionTableName;
    table.TableType = ttParadox;
    table.Open();
    table.First();
}

// Reads every record as the question reader does; returns the bytes read
// so the work cannot be left out.
std::size_t WalkTable(TTable& table, Records* copy = nullptr) {
    // The names are made once, as a reader keeps its field names.
    static const std::vector<AnsiString> names(QuestionFieldNames().begin(), QuestionFieldNames().end());
    std::size_t bytes = 0;
    while (!table.Eof()) {
        std::vector<std::string> record;
        for (const AnsiString& name : names) {
            const AnsiString value = table.FieldByName(name)->AsString();
            bytes += static_cast<std::size_t>(value.Length());
            if (copy) record.push_back(value.ToStdString());
        }
        if (copy) copy->push_back(std::move(record));
        table.Next();
    }
    table.Close();
    return bytes;
}

// The table of one format and size, read back in full once before
// anything is timed.
const QuestionTableFile& Prepare(const TableFormat& format, int count) {
    static std::set<std::pair<std::string, int>> checked;
    const QuestionTableFile& written = WrittenQuestionTable(format, count);
    if (checked.insert({format.name, count}).second) {
        Records readBack;
        TTable table;
        OpenTable(table, written.folder.Path());
        WalkTable(table, &readBack);
        if (readBack != MakeQuestionRecords(count))
            throw std::runtime_error(std::string(format.name) + " table reads back differently");
    }
    return written;
}

void LoadTable(benchmark::State& state, const TableFormat& format) {
    const int count = static_cast<int>(state.range(0));
    const QuestionTableFile* table = PreparedOrSkipped(state, [&]() -> const QuestionTableFile& { return Prepare(format, count); });
    if (!table) return;
    std::chrono::duration<double> plain{0}, open{0}, walk{0};
    for (auto _ : state) {
        const auto start = ThreadClock::Now();
        benchmark::DoNotOptimize(ReadPlain(table->file));
        const auto read = ThreadClock::Now();
        TTable component;
        OpenTable(component, table->folder.Path());
        const auto opened = ThreadClock::Now();
        benchmark::DoNotOptimize(WalkTable(component));
        const auto walked = ThreadClock::Now();
        plain += read - start;
        open += opened - read;
        walk += walked - opened;
        state.SetIterationTime(std::chrono::duration<double>(walked - read).count());
    }
    const auto perIteration = [&state](std::chrono::duration<double> total) {
        return 1000 * total.count() / static_cast<double>(state.iterations());
    };
    const double ratio = (open + walk) / plain;
    state.counters["plain_ms"] = perIteration(plain);
    state.counters["open_ms"] = perIteration(open);
    state.counters["walk_ms"] = perIteration(walk);
    state.counters["ratio"] = ratio;
    char figure[64];
    std::snprintf(figure, sizeof figure, "%.2f%s", ratio, &format == &kCsvFormat ? " (target <= 3)" : "");
    NoteFigure("ratio " + std::string(format.name) + ", " + std::to_string(count) + " records", figure);
}

void LoadCsv(benchmark::State& state) { LoadTable(state, kCsvFormat); }
void LoadParadox(benchmark::State& state) { LoadTable(state, kParadoxFormat); }
}  // namespace

BENCHMARK(LoadCsv)->Arg(40'000)->Arg(400'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LoadParadox)->Arg(40'000)->Arg(400'000)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintNotedFigures();
    return 0;
}
