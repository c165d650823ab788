#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "NamedSitting.h"
#include "ReportTest.h"
#include "SittingTally.h"
#include "tools/velquora-check/PreviewFolder.h"

// Takes the sittings of every source in turn, each once, and writes the
// report's three files: index.html, statistics.json and answers.csv.
class ReportWriter {
public:
    explicit ReportWriter(const ReportTest& test);

    void Add(const NamedSitting& sitting);
    // A sitting a source could not read, named with the reason (UTF-8).
    void Unreadable(const std::string& warning) { unreadable_.push_back(warning); }

    // Writes the files and gives the figures they show.
    ReportFigures Write(PreviewFolder& folder) const;

private:
    const ReportTest& test_;
    SittingTally tally_;
    std::unordered_set<std::string> seen_;
    std::string answers_;
    std::vector<std::string> unreadable_;
};
