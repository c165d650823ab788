#pragma once

#include <memory>
#include <string>

#include "RecordTarget.h"
#include "StopSignal.h"

// The target a --record value names: a database for a postgresql:// or
// postgres:// URI, a file for anything else. Nothing is touched yet.
// Raises ERecordError for a URI that cannot be parsed.
std::unique_ptr<RecordTarget> MakeRecordTarget(const std::string& argument, const StopSignal* stop = nullptr);
