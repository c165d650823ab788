#pragma once

#include <string>
#include <vector>

#include "TestFolder.h"

// The rows of a test's three CSV tables, to be spoiled one way at a time.
struct TestRows {
    using Rows = std::vector<std::vector<std::string>>;
    Rows header;
    Rows questions;
    Rows evaluation;

    // A test of two categories, six groups and three bands in which the
    // checker finds nothing.
    static TestRows Clean();

    // The cell of field in the header's first record.
    std::string& Header(const std::string& field);
    // Writes <code>h.csv, <code>b.csv and <code>e.csv; a table without rows
    // is not written.
    void Write(const TestFolder& folder, const std::string& code) const;
};
