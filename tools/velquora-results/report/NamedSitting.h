#pragma once

#include <string>

#include "record/Sitting.h"

// A sitting as the report takes it from a source: the name the report
// shows it by (its sitting_id, or its source and row), and what makes two
// copies of it one (its sitting_id, or the whole row).
struct NamedSitting {
    std::string name;
    std::string key;
    Sitting sitting;
};
