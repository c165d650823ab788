#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "RecordedSitting.h"

// A sitting that waits to be stored, and the target it waits for (as
// RecordTarget::Name gives it).
struct OutboxEntry {
    std::filesystem::path file;
    std::string target;
    RecordedSitting sitting;
};

// What waits in the outbox: the entries, and a message for each file that
// could not be read as one.
struct OutboxContents {
    std::vector<OutboxEntry> entries;
    std::vector<std::string> damaged;  // UTF-8
};

// The one place a sitting waits until its target has it: a folder with one
// file a sitting, a CSV of a header row and one row (the target, the
// sitting's key and seat, then its record columns). A file is written
// under a temporary name, flushed to disk and renamed, so that the folder
// only ever shows whole files.
class Outbox {
public:
    explicit Outbox(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // $XDG_STATE_HOME/velquora/outbox, or ~/.local/state/velquora/outbox.
    static std::filesystem::path DefaultFolder();

    const std::filesystem::path& Folder() const { return folder_; }

    // Puts sitting in the outbox for target, creating the folder where it
    // is missing. Raises ERecordError when it is not on disk whole.
    void Put(const std::string& target, const RecordedSitting& sitting) const;
    // Everything that waits, in the order of the files' names.
    OutboxContents Waiting() const;
    // The target has the entries' sittings for sure: their files go, with
    // one flush of the folder for them all.
    void Remove(std::span<const OutboxEntry> entries) const;

private:
    std::filesystem::path folder_;
};
