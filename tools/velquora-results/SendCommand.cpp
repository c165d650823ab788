/*
 * Implements the send subcommand. It reads the waiting entries of the default outbox and reports
 * each damaged entry to stderr. It groups the remaining entries by target name and sends each
 * group through its own target. Damaged entries and unsent entries are added together, and any
 * remainder makes the exit code 1.
 */
#include "SendCommand.h"

#include <iostream>
#include <map>

#include "ResultsUsage.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "record/Outbox.h"
#include "record/OutboxSend.h"
#include "record/RecordFile.h"
#include "record/RecordTargets.h"

int RunSend(const std::vector<std::string>& arguments) {
    if (!arguments.empty()) throw ResultsUsageError(Format("send は引数を取りません"));
    const Outbox outbox(Outbox::DefaultFolder());
    OutboxContents contents = outbox.Waiting();
    // Damaged entries start the count, so a damaged outbox gives exit code 1 even when every send
    // succeeds.
    std::size_t waiting = contents.damaged.size();
    for (const std::string& damage : contents.damaged) std::cerr << "velquora-results: " << damage << '\n';

    // Each target gets its own entries, in one send of its own.
    std::map<std::string, std::vector<OutboxEntry>> byTarget;
    // Entries are moved into the map rather than copied. std::map orders its keys, so targets are
    // sent in the order of their names.
    for (OutboxEntry& entry : contents.entries) byTarget[entry.target].push_back(std::move(entry));
    for (const auto& [name, entries] : byTarget) {
        SendOutcome outcome;
        try {
            const std::unique_ptr<RecordTarget> target = MakeRecordTarget(name);
            outcome = SendEntries(outbox, *target, entries);
        } catch (const ERecordError& error) {
            // A target that cannot be made, or a send that throws, counts all its entries as still
            // waiting. The loop then goes on to the next target, so one failing target does not
            // stop the others.
            outcome = {0, entries.size(), ShiftJisToUtf8(error.Message().View())};
        }
        if (outcome.sent > 0) std::cout << "送りました: " << outcome.sent << " 件 → " << name << '\n';
        if (outcome.waiting > 0) {
            std::cout << "送信待ちのままです: " << outcome.waiting << " 件 → " << name << '\n';
            std::cerr << "velquora-results: " << outcome.error << '\n';
        }
        waiting += outcome.waiting;
    }
    return waiting == 0 ? 0 : 1;
}
