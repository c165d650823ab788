#pragma once

#include "platform/db/TableDriver.h"

// Reads Paradox tables (.db, with their memos in a .mb beside them). Read
// only, and every length, offset, count and block link in the files is
// checked before it is used: a damaged table raises TableDamaged.
const TableDriver& ParadoxDriver();
