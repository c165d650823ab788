#pragma once

#include <optional>
#include <string>
#include <vector>


// What `velquora-results report` is asked: its sources (record files or
// database URIs), the test, where its tables lie, and the folder to write.
struct ReportArguments {
    std::vector<std::string> sources;
    std::string code;
    std::optional<std::string> directory;  // --dir; else the program's own directory
    std::string out;
    bool force = false;
};

// Reads the arguments after "report". Raises ResultsUsageError saying
// what is wrong with them.
ReportArguments ParseReportArguments(const std::vector<std::string>& arguments);
