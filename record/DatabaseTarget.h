#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "DatabaseUri.h"
#include "RecordTarget.h"
#include "StopSignal.h"

// A PostgreSQL database as a target: one short connection a send, each
// batch of sittings one transaction, and a sitting whose key is stored
// already left as it is, so that a send repeated after a lost reply never
// stores a sitting twice.
class DatabaseTarget : public RecordTarget {
public:
    // How long a connection, and each statement, may take.
    static constexpr std::chrono::milliseconds kConnectTimeout{5000};
    static constexpr std::chrono::milliseconds kStatementTimeout{10000};

    // stop, when given, ends a send that waits on the server at once.
    explicit DatabaseTarget(const DatabaseUri& uri, const StopSignal* stop = nullptr) : uri_(uri), stop_(stop) {}

    const std::string& Name() const override { return uri_.WithoutPassword(); }
    bool IsNamed(const std::string& target) const override;
    // The server answers within the connection's time limit, the login
    // works, the tables are there and this role may insert into them.
    void Check() override;
    bool KeepsRowsInOutbox() const override { return true; }
    std::size_t BatchSize() const override { return 1000; }
    void Store(std::span<const RecordedSitting> sittings) override;

    // The stored sittings, of one test or of all, in order of their start.
    std::vector<RecordedSitting> Read(const std::optional<std::string>& testCode) const;

private:
    DatabaseUri uri_;
    const StopSignal* stop_;
};
