#pragma once

#include <string>

#include <functional>

#include "RecordRow.h"
#include "platform/text/Exception.h"

// A record file that cannot take a row, and why.
class ERecordError : public Exception {
    using Exception::Exception;
};

// The file a sitting's row goes to. It is checked when the program starts,
// so that nobody sits a test whose result would be lost, and opened again
// for each row, so that a row follows the file's name even when the file
// was replaced meanwhile (a spreadsheet that saved it).
class RecordFile {
public:
    // Opens path (relative to the current directory) for reading and
    // appending, creating it empty where it is missing, and checks that it
    // is a regular file that is empty or starts with the record's header.
    // Raises ERecordError naming the file and the reason.
    explicit RecordFile(std::string path);

    // Appends the row that rowIn makes in the columns of the file's header
    // (a new file's header when it is empty, and then the header before
    // it), with one write under
    // an exclusive lock of the whole file, and flushes it to disk before it
    // returns. A row left unfinished by a writer that died in its write is
    // cut off first. Raises ERecordError when the row could not be written
    // whole; a part written is taken back.
    void Append(const std::function<std::string(RecordLayout)>& rowIn) const;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
