// velquora-check: checks a test before anyone sits it, plays it without a
// window, exports its tables as CSV, or draws its screens as pictures.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "CheckTest.h"
#include "DryRun.h"
#include "DryRunRecord.h"
#include "DryRunReport.h"
#include "ExportTest.h"
#include "Preview.h"
#include "TextFit.h"
#include "ToolArguments.h"
#include "platform/forms/TApplication.h"
#include "platform/text/CommandLine.h"
#include "platform/text/Exception.h"
#include "platform/text/SystemError.h"
#include "record/SittingRecorder.h"
#include "testdata/OpenTestTable.h"
#include "testdata/RandomSource.h"

namespace {
// The texts are measured, and the screens drawn, with the screens' fonts,
// which need the toolkit; it never shows a window here, so it needs no
// display. The toolkit's warnings about its surroundings (no runtime
// folder, no session bus) are nothing a test maker can act on.
void InitializeOffscreen() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_LOGGING_RULES", "*.warning=false", 0);
    Application->Initialize();
}

int Check(const TestLocation& location) {
    Findings findings;
    const CheckedTest test = CheckTest(location, findings);
    try {
        InitializeOffscreen();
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
    // As in the program, the target is checked before the test is played.
    std::optional<SittingRecorder> record;
    if (arguments.recordFile) record.emplace(*arguments.recordFile, Outbox(Outbox::DefaultFolder()));
    const std::uint32_t seed = arguments.seed ? *arguments.seed : SeedFromClock();
    const LoadedTest test = ReadTest(location, seed);
    const DryRunResult result = PlayDryRun(test, answers);
    // A row its file did not take waits in the outbox, as a database's may.
    std::optional<std::string> keptInOutbox;
    try {
        if (record) {
            Sitting sitting = DrySitting(test, arguments.code, seed, result);
            sitting.extraTimePercent = arguments.extraTimePercent;
            record->Keep(sitting);
        }
    } catch (const ERecordKeptInOutbox& kept) {
        keptInOutbox = Utf8(kept.Message());
    }
    PrintDryRun(test, seed, result, std::cout);
    if (keptInOutbox) std::cerr << "velquora-check: " << *keptInOutbox << '\n';
    if (record && record->KeepsRowsInOutbox()) {
        // A send that hangs ends by its own time limits; the grace only
        // bounds what they leave.
        record->StartSending();
        const SendOutcome sent = record->FinishSending(std::chrono::seconds(60));
        if (sent.waiting > 0)
            std::cerr << "velquora-check: 結果はまだデータベースに届いていません。送信待ちの記録に残してあります ("
                      << Outbox::DefaultFolder().string() << "): " << sent.error << '\n';
    }
    return 0;
}

int Export(const TestLocation& location, const ToolArguments& arguments) {
    ExportTest(location, *arguments.exportDirectory, arguments.force);
    std::cout << "書き出しました: " << *arguments.exportDirectory << '\n';
    return 0;
}

int Preview(const TestLocation& location, const ToolArguments& arguments) {
    InitializeOffscreen();
    const std::filesystem::path folder(*arguments.previewDirectory);
    const int exitCode = PreviewTest(location, folder, arguments.force, std::cout);
    // Where the page is, to open it; nothing was written when the test
    // could not be read at all.
    const std::filesystem::path page = std::filesystem::absolute(folder / "index.html");
    if (std::filesystem::exists(page)) std::cout << page.string() << '\n';
    return exitCode;
}

int Run(int argc, char** argv) {
    try {
        const ToolArguments arguments = ParseToolArguments(std::vector<std::string>(argv + 1, argv + argc));
        if (arguments.request == ToolRequest::Help) {
            std::cout << kToolUsage << kToolOptions;
            return 0;
        }
        if (arguments.request == ToolRequest::Version) {
            std::cout << "velquora-check " VELQUORA_VERSION "\n";
            return 0;
        }
        // Without --dir the tables lie beside the tool, as they lie beside the program.
        const TestLocation location(arguments.directory ? AnsiString(*arguments.directory) : TableDirectory(ParamStr(0), ""),
                                    arguments.code);
        if (arguments.dryRunAnswers) return DryRun(location, arguments);
        if (arguments.exportDirectory) return Export(location, arguments);
        if (arguments.previewDirectory) return Preview(location, arguments);
        return Check(location);
    } catch (const Exception& error) {
        std::cerr << "velquora-check: " << Utf8(error.Message()) << '\n';
        if (dynamic_cast<const ToolArgumentError*>(&error)) std::cerr << kToolUsage;
        return 2;
    } catch (const std::system_error& error) {
        std::cerr << "velquora-check: " << Utf8(SystemErrorText(error.code())) << '\n';
        return 2;
    } catch (const std::bad_alloc&) {
        std::cerr << "velquora-check: メモリが足りません\n";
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
