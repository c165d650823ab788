#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "Outbox.h"
#include "RecordFile.h"
#include "OutboxSend.h"
#include "RecordTarget.h"
#include "Sitting.h"
#include "StopSignal.h"

// A file's row that waits in the outbox instead: the message says why, and where.
class ERecordKeptInOutbox : public ERecordError {
    using ERecordError::ERecordError;
};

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

    // The sitting is safe when this returns: in its file, or in the
    // outbox. A file's row is written from a thread of its own, and
    // whileWaiting is called every few milliseconds until it is done, so
    // that the caller's window keeps answering. A row the file did not take
    // (its lock still held after RecordFile::kRowWait, a write or flush
    // that failed) goes to the outbox, for `velquora-results send` to
    // append later, and ERecordKeptInOutbox says so. Raises ERecordError
    // when the sitting could not be kept at all.
    void Keep(const Sitting& sitting, const std::function<void()>& whileWaiting = {});
    // The program is ending: a file's lock is waited for no longer, and a
    // row that would wait for it goes to the outbox at once. A database's
    // send keeps its grace.
    void StopWaitingForTheFile() const;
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
