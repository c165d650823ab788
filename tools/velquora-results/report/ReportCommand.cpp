/*
 * Runs the report subcommand. It parses the arguments, reads the test's tables, and prepares the
 * output folder. It then passes every source's sittings into a ReportWriter and has it write the
 * folder and return its figures. Warnings and the sitting count come from those figures.
 */
#include "ReportCommand.h"

#include <filesystem>
#include <iostream>

#include "ReportArguments.h"
#include "ReportSources.h"
#include "ReportTest.h"
#include "ReportWriter.h"
#include "platform/text/CommandLine.h"
#include "testdata/OpenTestTable.h"

int RunReport(const std::vector<std::string>& arguments) {
    const ReportArguments parsed = ParseReportArguments(arguments);
    // Without --dir the tables lie beside the program, as velquora-check reads them.
    const TestLocation location(parsed.directory ? AnsiString(*parsed.directory) : TableDirectory(ParamStr(0), ""),
                                AnsiString(parsed.code));
    const ReportTest test = ReadReportTest(location);
    PreviewFolder folder(std::filesystem::path(parsed.out), std::filesystem::path(location.Directory().ToStdString()),
                         parsed.force, "レポート");
    ReportWriter writer(test);
    // The writer collects sittings as ReadReportSources hands them over. Write comes after every
    // source has been read, so its figures cover all of them.
    ReadReportSources(parsed.sources, parsed.code, writer);
    const ReportFigures figures = writer.Write(folder);
    // Warnings go to stderr and the count goes to stdout. The exit code stays 0 even when sittings
    // were left out.
    for (const std::string& warning : figures.warnings) std::cerr << "velquora-results: " << warning << '\n';
    std::cout << "書き出しました: " << parsed.out << " (受験 " << figures.sittings << " 件)\n";
    return 0;
}
