// Feeds arbitrary bytes to the test loader as a whole test: the input is
// cut at its first two lines of "----" into the header, question and
// evaluation tables, written as CSV files. A test the loader takes is then
// played once, each question ended by the next input byte (an answer or a
// time-out), and evaluated with the screens' arithmetic: percentages,
// their digits and the band whose comment shows. Only the Exception family
// may come out of loading; playing and evaluating a loaded test must never
// fail, nor reach outside the bank, the counters, the bounds or the
// comments. Anything else, a crash or a sanitizer report is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "ScratchFolder.h"
#include "platform/text/Exception.h"
#include "testdata/Evaluation.h"
#include "testdata/ReadTest.h"
#include "testdata/Scoring.h"

namespace {
const std::filesystem::path& TestFolder() { return ScratchFolder("test-fuzz"); }

void WriteTable(const char* name, std::string_view bytes) {
    std::FILE* file = std::fopen((TestFolder() / name).c_str(), "wb");
    if (file == nullptr || (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()))
        std::abort();
    std::fclose(file);
}

// The part of input up to the next "\n----\n", which it then skips; all
// of it when there is none.
std::string_view NextPart(std::string_view& input) {
    constexpr std::string_view kCut = "\n----\n";
    const std::size_t cut = input.find(kCut);
    const std::string_view part = input.substr(0, cut);
    input.remove_prefix(cut == std::string_view::npos ? input.size() : cut + kCut.size());
    return part;
}

void Check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    WriteTable("th.csv", NextPart(input));
    WriteTable("tb.csv", NextPart(input));
    WriteTable("te.csv", NextPart(input));
    const std::string_view answers = input;  // what is left ends the questions

    LoadedTest test;
    try {
        test = ReadTest(TestLocation(AnsiString(TestFolder().string()), "t"), static_cast<std::uint32_t>(size));
    } catch (const Exception&) {
        return 0;
    }
    const TestHeader& header = test.header;
    Check(header.CategoryCount <= 3 && header.EvaCount <= kMaxBands);
    Check(header.OutCount >= 1 && static_cast<std::size_t>(header.OutCount) < test.bodies.size());
    Check(test.tablePositions.size() == test.bodies.size());

    std::int32_t hits[3] = {0, 0, 0};
    std::int32_t possible[3] = {0, 0, 0};
    std::size_t next = 0;
    for (std::int32_t left = header.OutCount; left > 0; --left) {
        const TBody& body = test.bodies[static_cast<std::size_t>(left)];
        const unsigned char byte = next < answers.size() ? static_cast<unsigned char>(answers[next++]) : 0;
        if (byte % 4 == 3)
            ScoreTimeOut(body, possible);
        else
            ScoreAnswer(body, byte % 4, hits, possible);
    }
    for (int c = 0; c < 3; ++c) {
        Check(0 <= hits[c] && hits[c] <= possible[c]);
        if (possible[c] == 0) continue;
        const std::int32_t percentage = Percentage(hits[c], possible[c]);
        Check(0 <= percentage && percentage <= 100);
        for (const int digit : PercentageDigits(percentage)) Check(0 <= digit && digit <= 9);
    }
    const int band = CommentBand(header.CategoryCount, hits, possible, test.bounds, header.EvaCount);
    Check(band >= -1 && band < header.EvaCount && band < kMaxBandTexts);
    // The comment is read as the screen reads it, inside the 20 texts.
    if (band >= 0) Check(test.comments[static_cast<std::size_t>(band)].Length() >= 0);
    return 0;
}
