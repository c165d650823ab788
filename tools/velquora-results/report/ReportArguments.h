#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/text/Exception.h"

// What `velquora-results report` is asked: its sources (record files or
// database URIs), the test, where its tables lie, and the folder to write.
struct ReportArguments {
    std::vector<std::string> sources;
    std::string code;
    std::optional<std::string> directory;  // --dir; else the program's own directory
    std::string out;
    bool force = false;
};

// A report command line that cannot be taken.
class ReportArgumentError : public Exception {
    using Exception::Exception;
};

// The command's usage line and options, in UTF-8.
extern const char* const kReportUsage;
extern const char* const kReportOptions;

// Reads the arguments after "report". Raises ReportArgumentError saying
// what is wrong with them.
ReportArguments ParseReportArguments(const std::vector<std::string>& arguments);
