#pragma once

#include "RecordFile.h"
#include "RecordTarget.h"

// A record file as a target: each sitting is appended as its row.
class FileTarget : public RecordTarget {
public:
    explicit FileTarget(std::string path) : path_(std::move(path)) {}

    const std::string& Name() const override { return path_; }
    bool IsNamed(const std::string& target) const override { return target == path_; }
    void Check() override { RecordFile{path_}; }
    bool KeepsRowsInOutbox() const override { return false; }
    std::size_t BatchSize() const override { return 1; }
    void Store(std::span<const RecordedSitting> sittings) override;

private:
    std::string path_;
};
