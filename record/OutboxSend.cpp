/*
 * Sends outbox entries to a record target in batches. SendWaiting keeps the waiting entries
 * addressed to the target and passes them to SendEntries. SendEntries stores each batch and only
 * then removes that batch from the outbox. The first ERecordError ends the send, and the outcome
 * counts what was sent and what still waits.
 */
#include "OutboxSend.h"

#include <algorithm>

#include "RecordFile.h"
#include "platform/text/CodePage.h"

SendOutcome SendWaiting(const Outbox& outbox, RecordTarget& target) {
    std::vector<OutboxEntry> entries;
    for (OutboxEntry& entry : outbox.Waiting().entries)
        if (target.IsNamed(entry.target)) entries.push_back(std::move(entry));
    return SendEntries(outbox, target, entries);
}

SendOutcome SendEntries(const Outbox& outbox, RecordTarget& target, const std::vector<OutboxEntry>& entries) {
    SendOutcome outcome;
    // A batch size of 0 is taken as 1, so the loop always advances; 5 entries in batches of 2 go
    // as [0,2), [2,4), [4,5).
    const std::size_t batch = std::max<std::size_t>(target.BatchSize(), 1);
    for (std::size_t first = 0; first < entries.size(); first += batch) {
        const std::size_t last = std::min(entries.size(), first + batch);
        std::vector<RecordedSitting> sittings;
        for (std::size_t i = first; i < last; ++i) sittings.push_back(entries[i].sitting);
        try {
            target.Store(sittings);
            outbox.Remove(std::span(entries).subspan(first, last - first));
        } catch (const ERecordError& error) {
            outcome.error = ShiftJisToUtf8(error.Message().View());
            // Sent still holds the end of the last stored batch, so everything from there on is
            // counted as waiting.
            outcome.waiting = entries.size() - outcome.sent;
            return outcome;
        }
        outcome.sent = last;
    }
    return outcome;
}
