#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

// A real PostgreSQL server of Debian's package for one test binary: a
// cluster made with initdb in a scratch folder, run as an unprivileged
// user (nobody, when the tests run as root), listening on a socket in that
// folder and on a loopback port, and stopped by its process id. Its
// superuser is "admin"; the socket trusts every role, the port asks for
// a password.
class PostgresServer {
public:
    // Whether Debian's server programs are installed.
    static bool Available();

    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    void Start();
    // Stops the server at once, as a machine that goes away would.
    void Stop();
    bool Running() const { return pid_ > 0; }

    int Port() const { return port_; }
    const std::filesystem::path& Folder() const { return folder_; }
    // A URI for role on the folder's socket.
    std::string SocketUri(const std::string& database, const std::string& role = "admin") const;
    // A URI for role over the loopback port, at port (the server's own
    // by default, or a proxy's).
    std::string TcpUri(const std::string& database, const std::string& role, int port = 0) const;

    // Runs SQL as the superuser with psql; returns what it printed (rows
    // unaligned, fields separated by '|'). Fails the test on an error.
    std::string Psql(const std::string& database, const std::string& sql) const;

private:
    std::filesystem::path folder_;
    int port_ = 0;
    pid_t pid_ = -1;
};
