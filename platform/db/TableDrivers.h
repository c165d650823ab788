#pragma once

#include <vector>

#include "TableDriver.h"

// Every driver the program knows, in the order names are resolved.
const std::vector<const TableDriver*>& TableDrivers();
