#include "ExportCommand.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>

#include "ResultsUsage.h"
#include "platform/text/Format.h"
#include "record/DatabaseTarget.h"
#include "record/RecordCsv.h"
#include "record/RecordFile.h"
#include "record/RecordFileReader.h"
#include "record/RecordRow.h"

namespace {
struct ExportArguments {
    std::string source;
    std::string output;
    std::optional<std::string> testCode;
};

ExportArguments ParseExport(const std::vector<std::string>& arguments) {
    ExportArguments parsed;
    std::optional<std::string> source, output;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw ResultsUsageError(Format("%s の後に値がありません", {FromFileSystem(argument)}));
            return arguments[++i];
        };
        if (argument == "--csv")
            output = value();
        else if (argument == "--test")
            parsed.testCode = value();
        else if (argument.starts_with("--"))
            throw ResultsUsageError(Format("知らないオプション '%s' です", {FromFileSystem(argument)}));
        else if (source)
            throw ResultsUsageError(Format("記録元が二つあります: '%s' と '%s'", {FromFileSystem(*source), FromFileSystem(argument)}));
        else
            source = argument;
    }
    if (!source || source->empty()) throw ResultsUsageError(Format("export に記録元がありません"));
    if (!output || output->empty()) throw ResultsUsageError(Format("export に --csv 書き出し先がありません"));
    parsed.source = *source;
    parsed.output = *output;
    return parsed;
}

// A record file's sittings of the test asked for, in order of their start;
// rows that tie keep the file's order.
std::vector<RecordedSitting> FileSittings(const std::string& path, const std::optional<std::string>& testCode) {
    std::vector<RecordedSitting> sittings = ReadRecordFile(path);
    if (testCode)
        std::erase_if(sittings, [&](const RecordedSitting& sitting) { return sitting.Cell("テストコード") != *testCode; });
    const auto start = [](const RecordedSitting& sitting) {
        return ParseLocalTimeText(sitting.Cell("開始")).value_or(std::chrono::system_clock::time_point::max());
    };
    std::stable_sort(sittings.begin(), sittings.end(),
                     [&](const RecordedSitting& a, const RecordedSitting& b) { return start(a) < start(b); });
    return sittings;
}

void WriteRecord(const std::string& path, const std::vector<RecordedSitting>& sittings) {
    std::string bytes = RecordHeader();
    for (const RecordedSitting& sitting : sittings) bytes += CsvRow(sitting.cells);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw ERecordError(Format("'%s' に書き出せません: %s",
                                  {FromFileSystem(path), FromFileSystem(std::system_category().message(errno))}));
}
}  // namespace

int RunExport(const std::vector<std::string>& arguments) {
    const ExportArguments parsed = ParseExport(arguments);
    const std::vector<RecordedSitting> sittings = IsDatabaseUri(parsed.source)
                                                      ? DatabaseTarget(DatabaseUri(parsed.source)).Read(parsed.testCode)
                                                      : FileSittings(parsed.source, parsed.testCode);
    WriteRecord(parsed.output, sittings);
    std::cout << "書き出しました: " << sittings.size() << " 件 → " << parsed.output << '\n';
    return 0;
}
