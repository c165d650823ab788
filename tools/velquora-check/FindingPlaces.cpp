/*
 * Sorts findings into per-group lists, per-band lists and a whole-test list. PlaceFindings runs
 * two passes, errors and then warnings. For each finding, Place tries a question-group record,
 * then a band's comment record, then a marked band range, and the first that matches decides.
 * Anything else lands in the test list.
 */
#include "FindingPlaces.h"

namespace {
bool AboutGroup(const CheckedTest& test, const Finding& finding, std::size_t groups, std::size_t& group) {
    if (finding.table != test.questionFile || finding.record < 1) return false;
    // Four records make a group: records 1 to 4 give group 0, and records 5 to 8 give group 1.
    group = static_cast<std::size_t>((finding.record - 1) / 4);
    // A record beyond the last group falls through to the later cases.
    return group < groups;
}

// The comment of band b is the evaluation table's record b + 1.
bool AboutBandComment(const CheckedTest& test, const Finding& finding, std::size_t bands, std::size_t& band) {
    if (finding.table != test.evaluationFile || finding.record < 1) return false;
    band = static_cast<std::size_t>(finding.record - 1);
    return band < bands;
}

void Place(const CheckedTest& test, const Finding& finding, FindingPlaces& places) {
    std::size_t at = 0;
    if (AboutGroup(test, finding, places.groups.size(), at)) {
        places.groups[at].push_back(&finding);
    } else if (AboutBandComment(test, finding, places.bands.size(), at)) {
        places.bands[at].push_back(&finding);
    } else if (finding.firstBand >= 0 && static_cast<std::size_t>(finding.firstBand) < places.bands.size()) {
        for (auto band = static_cast<std::size_t>(finding.firstBand);
             band <= static_cast<std::size_t>(finding.lastBand) && band < places.bands.size(); ++band)
            places.bands[band].push_back(&finding);
    } else {
        places.test.push_back(&finding);
    }
}
}  // namespace

FindingPlaces PlaceFindings(const CheckedTest& test, const Findings& findings, std::size_t groups, std::size_t bands) {
    FindingPlaces places;
    places.groups.resize(groups);
    places.bands.resize(bands);
    // Two passes put errors ahead of warnings while keeping each severity in the order the
    // findings were made.
    for (const Finding::Severity severity : {Finding::Severity::Error, Finding::Severity::Warning})
        for (const Finding& finding : findings.All())
            if (finding.severity == severity) Place(test, finding, places);
    return places;
}
