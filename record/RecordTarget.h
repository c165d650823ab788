#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "RecordedSitting.h"

// Where sittings are stored: a record file or a database.
class RecordTarget {
public:
    virtual ~RecordTarget() = default;

    // How the outbox names this target: a file's path as given, or a
    // database's URI without its password.
    virtual const std::string& Name() const = 0;
    // Whether an outbox entry naming target means this target.
    virtual bool IsNamed(const std::string& target) const = 0;
    // Checked before anyone sits a test: raises ERecordError when a
    // sitting could not be stored.
    virtual void Check() = 0;
    // Whether a sitting's row waits in the outbox until the target has it.
    virtual bool KeepsRowsInOutbox() const = 0;
    // How many sittings Store takes at once.
    virtual std::size_t BatchSize() const = 0;
    // Stores the sittings, all or none: when it returns they are stored
    // for sure. Raises ERecordError otherwise; a sitting stored before is
    // never stored twice by a database.
    virtual void Store(std::span<const RecordedSitting> sittings) = 0;
};
