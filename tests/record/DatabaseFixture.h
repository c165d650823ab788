#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PostgresServer.h"
#include "TestFolder.h"
#include "record/Sitting.h"

// One server for the whole binary, and a database of its own for each
// test, with the tables made by velquora-results init and three roles:
// "seat" may store sittings and nothing more, "reader" may not insert,
// "staff" logs in over the port with a password. The outbox of the test
// is a scratch folder (XDG_STATE_HOME).
class DatabaseTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    static PostgresServer& Server() { return *server_; }
    const std::string& Database() const { return database_; }
    std::string SeatUri() const { return Server().SocketUri(database_, "seat"); }
    std::filesystem::path OutboxFolder() const;
    std::size_t OutboxFiles() const;
    std::string Count(const std::string& table) const;

    TestFolder folder_;

private:
    static std::unique_ptr<PostgresServer> server_;
    std::string database_;
};

struct CommandRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs one of the built programs with shell-quoted arguments.
CommandRun RunProgram(const std::string& program, const std::string& arguments);
std::string ShellQuoted(const std::string& text);

// A completed sitting of three questions, its texts given in UTF-8.
Sitting ExampleSitting(const std::string& name, const std::string& comment);
