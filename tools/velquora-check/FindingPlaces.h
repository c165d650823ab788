#pragma once

#include <vector>

#include "CheckedTest.h"
#include "Findings.h"

// The checker's findings sorted by what they are about, for a page that
// shows them beside the screens: a question group (a finding on one of the
// group's records), a band (one on the band's comment record, or one the
// checker marked as about the band), or the test as a whole. A finding
// about several bands is beside each of them; every other finding is in
// one place only. Each list keeps the findings' order, errors first.
struct FindingPlaces {
    std::vector<std::vector<const Finding*>> groups;  // by group, table order
    std::vector<std::vector<const Finding*>> bands;   // by band
    std::vector<const Finding*> test;
};

FindingPlaces PlaceFindings(const CheckedTest& test, const Findings& findings, std::size_t groups, std::size_t bands);
