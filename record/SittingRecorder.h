#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "Outbox.h"
#include "OutboxSend.h"
#include "RecordTarget.h"
#include "Sitting.h"
#include "StopSignal.h"

// How a sitting reaches the target --record names, for the program and
// its dry run alike. A file takes the row at once, as it always has. For a
// database the row goes into the outbox before the evaluation opens, and
// is sent afterwards, in the background, with whatever else waits there
// for the same database; no connection is held while the test runs.
class SittingRecorder {
public:
    // How long the end of the program waits for a send still running.
    static constexpr std::chrono::milliseconds kSendGrace{3000};

    // Checks the target before anyone sits the test; raises ERecordError
    // when a sitting could not be stored.
    SittingRecorder(const std::string& argument, const Outbox& outbox);
    // Ends the program's part: a send still running gets kSendGrace, then
    // stops, and what it did not send waits in the outbox.
    ~SittingRecorder();
    SittingRecorder(const SittingRecorder&) = delete;
    SittingRecorder& operator=(const SittingRecorder&) = delete;

    // The sitting is safe when this returns: in its file, or in the outbox.
    // Raises ERecordError otherwise.
    void Keep(const Sitting& sitting);
    // Starts sending what waits for the target, once; nothing for a file.
    void StartSending();
    // Waits at most grace for the send, then stops it. What it sent, and
    // what still waits; nothing for a file, or when no send was started.
    SendOutcome FinishSending(std::chrono::milliseconds grace);

    bool KeepsRowsInOutbox() const { return target_->KeepsRowsInOutbox(); }

private:
    StopSignal stop_;
    Outbox outbox_;
    std::unique_ptr<RecordTarget> target_;
    std::future<SendOutcome> sending_;
    bool started_ = false;
};
