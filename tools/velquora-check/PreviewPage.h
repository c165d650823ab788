#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CheckedTest.h"
#include "FindingPlaces.h"
#include "testdata/Evaluation.h"

// One screen of the preview: its picture's file name, or why there is none.
struct PreviewPicture {
    std::string file;  // empty when the screen could not be drawn
    std::string why;   // UTF-8
};

// Everything the preview's page shows.
struct PreviewContents {
    std::string code;  // UTF-8
    const CheckedTest* test = nullptr;
    const Findings* findings = nullptr;
    FindingPlaces places;
    std::vector<PreviewPicture> groups;  // table order
    std::vector<PreviewPicture> bands;
    std::optional<BandBounds> bounds;  // where the bands' pictures were drawn
    std::string noQuestions;           // why no group is shown, when none is
    std::string noBands;               // why no band is shown, when none is
};

// index.html: one page in Japanese, UTF-8, that needs nothing but the
// pictures beside it (relative links, no scripts): the test's name and
// settings, its errors first, then every picture in order, each with the
// checker's findings about it.
std::string PreviewPage(const PreviewContents& contents);
