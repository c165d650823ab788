#pragma once

#include <cstdint>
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
    void WriteAnswers(PreviewFolder& folder) const;


    const ReportTest& test_;
    SittingTally tally_;
    // A 64-bit digest of each key taken: two different sittings share one
    // with a chance of about n^2 / 2^65 (3e-10 for 100,000 sittings).
    std::unordered_set<std::uint64_t> seen_;
    // answers.csv's rows, kept compact until it is written: every counted
    // sitting's questions in one list, and where each sitting's begin (the
    // tally keeps their names in the same order).
    std::vector<QuestionOutcome> questions_;
    std::vector<std::size_t> firstQuestion_;
    std::vector<std::string> unreadable_;
};
