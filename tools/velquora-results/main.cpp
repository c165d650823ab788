// velquora-results: the administrator's program for a test centre's
// results: creates the database's tables, sends what waits in the outbox,
// and exports sittings as a record file.

#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "ExportCommand.h"
#include "InitCommand.h"
#include "ResultsUsage.h"
#include "SendCommand.h"
#include "platform/text/CodePage.h"
#include "platform/text/CommandLine.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
struct Subcommand {
    const char* name;
    int (*run)(const std::vector<std::string>& arguments);
};

constexpr Subcommand kSubcommands[] = {
    {"init", RunInit},
    {"send", RunSend},
    {"export", RunExport},
};

std::string Utf8(const Exception& error) { return ShiftJisToUtf8(error.Message().View()); }

int Run(const std::vector<std::string>& arguments) {
    // A request for help or the version is answered whatever else the line holds.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            std::cout << kResultsUsage << kResultsOptions;
            return 0;
        }
        if (argument == "--version") {
            std::cout << "velquora-results " VELQUORA_VERSION "\n";
            return 0;
        }
    }
    if (arguments.empty()) throw ResultsUsageError(Format("サブコマンド (init、send、export) がありません"));
    for (const Subcommand& subcommand : kSubcommands)
        if (arguments[0] == subcommand.name) return subcommand.run({arguments.begin() + 1, arguments.end()});
    throw ResultsUsageError(Format("知らないサブコマンド '%s' です", {FromFileSystem(arguments[0])}));
}
}  // namespace

int main(int argc, char** argv) {
    SetCommandLine(argc, argv);
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const ResultsUsageError& error) {
        std::cerr << "velquora-results: " << Utf8(error) << '\n' << kResultsUsage;
    } catch (const Exception& error) {
        std::cerr << "velquora-results: " << Utf8(error) << '\n';
    } catch (const std::bad_alloc&) {
        std::cerr << "velquora-results: メモリが足りません\n";
    } catch (const std::exception& error) {
        std::cerr << "velquora-results: " << error.what() << '\n';
    }
    return 2;
}
