// Opening a question table through TTable and reading all four fields of
// every record as text, in each table format, beside a plain sequential
// read of the same file (read() in 64 KiB pieces, from the page cache).
// Each iteration times both, one after the other. The time reported is the
// table's: open and walk.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "ParadoxWriter.h"
#include "QuestionTable.h"
#include "platform/db/TTable.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"

namespace {
namespace fs = std::filesystem;
using Records = std::vector<std::vector<std::string>>;

const char* const kTableName = "benchb";

// A folder of its own for each format, since one folder may not hold a
// .csv and a .db of the same name.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "vq-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void WriteCsv(const fs::path& file, const Records& records) {
    std::string text = "STR,CATEGORY0,CATEGORY1,CATEGORY2\r\n";
    for (const auto& record : records) text += record[0] + "," + record[1] + "," + record[2] + "," + record[3] + "\r\n";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

void WriteParadox(const fs::path& file, const Records& records) {
    WriteParadoxTable(file, {{"STR", 24}, {"CATEGORY0", 1}, {"CATEGORY1", 1}, {"CATEGORY2", 1}}, records);
}

struct Format {
    const char* name;
    const char* extension;
    void (*write)(const fs::path&, const Records&);
};
const Format kCsv{"csv", "csv", WriteCsv};
const Format kParadox{"paradox", "db", WriteParadox};

void OpenTable(TTable& table, const fs::path& folder) {
    table.DatabaseName = folder.string();
    table.TableName = kTableName;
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

std::size_t ReadPlain(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + file.string());
    static char buffer[1 << 16];
    std::size_t total = 0;
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) total += static_cast<std::size_t>(got);
    ::close(fd);
    return total;
}

// The table of one format and size, written once and read back in full
// before anything is timed.
struct PreparedTable {
    BenchFolder folder;
    fs::path file;
};

const PreparedTable& Prepare(const Format& format, int count) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<PreparedTable>> tables;
    auto& prepared = tables[{format.name, count}];
    if (!prepared) {
        auto made = std::make_unique<PreparedTable>();
        made->file = made->folder.Path() / (std::string(kTableName) + "." + format.extension);
        const Records records = MakeQuestionRecords(count);
        format.write(made->file, records);
        Records readBack;
        TTable table;
        OpenTable(table, made->folder.Path());
        WalkTable(table, &readBack);
        if (readBack != records) throw std::runtime_error(std::string(format.name) + " table reads back differently");
        prepared = std::move(made);
    }
    return *prepared;
}

// The machines are shared: each phase is timed by the CPU time of this
// thread (user and kernel), which other programs' load hardly moves.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    static duration Now() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    }
};

std::map<std::string, double>& Ratios() {
    static std::map<std::string, double> ratios;
    return ratios;
}

void LoadTable(benchmark::State& state, const Format& format) {
    const int count = static_cast<int>(state.range(0));
    const PreparedTable* table = nullptr;
    try {
        table = &Prepare(format, count);
    } catch (const Exception& error) {
        state.SkipWithError(ShiftJisToUtf8(error.Message().View()).c_str());
        return;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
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
    Ratios()[std::string(format.name) + ", " + std::to_string(count) + " records"] = ratio;
}

void LoadCsv(benchmark::State& state) { LoadTable(state, kCsv); }
void LoadParadox(benchmark::State& state) { LoadTable(state, kParadox); }
}  // namespace

BENCHMARK(LoadCsv)->Arg(40'000)->Arg(400'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LoadParadox)->Arg(40'000)->Arg(400'000)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [what, ratio] : Ratios())
        std::printf("ratio %s: %.2f%s\n", what.c_str(), ratio, what.starts_with("csv") ? " (target <= 3)" : "");
    return 0;
}
