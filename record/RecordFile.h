#pragma once

#include <chrono>
#include <string>

#include <functional>

#include "RecordRow.h"
#include "platform/text/Exception.h"

class StopSignal;

// A record file that cannot take a row, and why.
class ERecordError : public Exception {
    using Exception::Exception;
};

// Another program held the file's lock for longer than was waited.
class ERecordLockHeld : public ERecordError {
    using ERecordError::ERecordError;
};

// The file a sitting's row goes to. It is checked when the program starts,
// so that nobody sits a test whose result would be lost, and opened again
// for each row, so that a row follows the file's name even when the file
// was replaced meanwhile (a spreadsheet that saved it).
class RecordFile {
public:
    using Deadline = std::chrono::steady_clock::time_point;
    // How long the lock is waited for: at the start, before anyone sits
    // the test, and for a row at the end.
    static constexpr std::chrono::seconds kStartWait{5};
    static constexpr std::chrono::seconds kRowWait{10};

    // Opens path (relative to the current directory) for reading and
    // appending, creating it empty where it is missing, and checks that it
    // is a regular file that is empty or starts with the record's header.
    // Raises ERecordError naming the file and the reason; ERecordLockHeld
    // when another program holds the lock past lockDeadline, or once stop
    // is raised (the program is ending, and no lock is waited for then).
    explicit RecordFile(std::string path, Deadline lockDeadline = std::chrono::steady_clock::now() + kStartWait,
                        const StopSignal* stop = nullptr);

    // Appends the row that rowIn makes in the columns of the file's header
    // (a new file's header when it is empty, and then the header before it),
    // with one
    // write under an exclusive lock of the whole file, and flushes it to
    // disk before it returns. No byte already in the file is ever removed:
    // after a row left unfinished by a writer that died in its write, or
    // lines another tool added, the row starts on a line of its own.
    // Raises ERecordError when the row could not be written whole or
    // flushed (a part written, or a row whose flush failed, is taken back),
    // and ERecordLockHeld when the lock is still held at lockDeadline or
    // once stop is raised.
    void Append(const std::function<std::string(RecordLayout)>& rowIn,
                Deadline lockDeadline = std::chrono::steady_clock::now() + kRowWait,
                const StopSignal* stop = nullptr) const;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
