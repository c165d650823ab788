#pragma once

#include "RecordFile.h"
#include "RecordTarget.h"
#include "StopSignal.h"

// A record file as a target: each sitting is appended as its row, the
// lock waited for at most RecordFile::kRowWait, and no longer once stop is
// raised. The outbox names it by its whole path, since `velquora-results
// send` may run from any folder.
class FileTarget : public RecordTarget {
public:
    explicit FileTarget(const std::string& path, const StopSignal* stop = nullptr);

    const std::string& Name() const override { return name_; }
    bool IsNamed(const std::string& target) const override { return target == name_; }
    void Check() override { RecordFile{path_}; }
    bool KeepsRowsInOutbox() const override { return false; }
    std::size_t BatchSize() const override { return 1; }
    void Store(std::span<const RecordedSitting> sittings) override;

private:
    std::string path_;  // as given, relative to the current directory
    std::string name_;
    const StopSignal* stop_;
};
