// velquora-check: checks a test before anyone sits it, plays it without a
// window, or exports its tables as CSV.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "CheckTest.h"
#include "DryRun.h"
#include "DryRunReport.h"
#include "ExportTest.h"
#include "TextFit.h"
#include "ToolArguments.h"
#include "platform/forms/TApplication.h"
#include "platform/text/CommandLine.h"
#include "platform/text/Exception.h"
#include "testdata/OpenTestTable.h"
#include "testdata/RandomSource.h"

namespace {
int Check(const TestLocation& location) {
    Findings findings;
    const CheckedTest test = CheckTest(location, findings);
    // The texts are measured with the screens' fonts, which need the
    // toolkit; it never shows a window here, so it needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    try {
        Application->Initialize();
        CheckTextFit(test, findings);
    } catch (const Exception& error) {
        findings.Print(std::cout);
        std::cerr << "velquora-check: 文字の大きさを測れないので、文字が収まるかは確かめていません: "
                  << Utf8(error.Message()) << '\n';
        return 2;
    }
    findings.Print(std::cout);
    return findings.ExitCode();
}

int DryRun(const TestLocation& location, const ToolArguments& arguments) {
    const std::vector<DryAnswer> answers = ParseDryAnswers(*arguments.dryRunAnswers);
    const std::uint32_t seed = arguments.seed ? *arguments.seed : SeedFromClock();
    const LoadedTest test = ReadTest(location, seed);
    PrintDryRun(test, seed, PlayDryRun(test, answers), std::cout);
    return 0;
}

int Export(const TestLocation& location, const ToolArguments& arguments) {
    ExportTest(location, *arguments.exportDirectory, arguments.force);
    std::cout << "書き出しました: " << *arguments.exportDirectory << '\n';
    return 0;
}

int Run(int argc, char** argv) {
    try {
        const ToolArguments arguments = ParseToolArguments(std::vector<std::string>(argv + 1, argv + argc));
        // Without --dir the tables lie beside the tool, as they lie beside the program.
        const TestLocation location(arguments.directory ? AnsiString(*arguments.directory) : TableDirectory(ParamStr(0), ""),
                                    arguments.code);
        if (arguments.dryRunAnswers) return DryRun(location, arguments);
        if (arguments.exportDirectory) return Export(location, arguments);
        return Check(location);
    } catch (const Exception& error) {
        std::cerr << "velquora-check: " << Utf8(error.Message()) << '\n';
        if (dynamic_cast<const ToolArgumentError*>(&error)) std::cerr << kToolUsage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "velquora-check: " << error.what() << '\n';
        return 2;
    }
}
}  // namespace

int main(int argc, char** argv) {
    SetCommandLine(argc, argv);
    const int exitCode = Run(argc, argv);
    // The toolkit the measuring started goes while its own statics are whole.
    DestroyApplication();
    return exitCode;
}
