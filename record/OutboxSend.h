#pragma once

#include <cstddef>
#include <string>

#include "Outbox.h"
#include "RecordTarget.h"

// What a send did for one target.
struct SendOutcome {
    std::size_t sent = 0;
    std::size_t waiting = 0;  // still in the outbox
    std::string error;        // UTF-8; why the first batch that failed did; empty for none
};

// Sends what waits in outbox for target, a batch at a time. A file leaves
// the outbox only once its batch is stored for sure; the first batch that
// fails ends the send and leaves the rest where it is.
SendOutcome SendWaiting(const Outbox& outbox, RecordTarget& target);

// The same for entries already read from the outbox, all for target.
SendOutcome SendEntries(const Outbox& outbox, RecordTarget& target, const std::vector<OutboxEntry>& entries);
