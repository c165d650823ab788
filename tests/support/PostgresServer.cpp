#include "PostgresServer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

namespace {
std::filesystem::path ServerPrograms() {
    std::filesystem::path newest;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/usr/lib/postgresql", error), end; !error && it != end; it.increment(error))
        if (std::filesystem::exists(it->path() / "bin/postgres") && it->path() > newest) newest = it->path();
    return newest.empty() ? newest : newest / "bin";
}

// Root may not run a server; nobody may, in a folder of its own.
const passwd* ServerUser() { return geteuid() == 0 ? getpwnam("nobody") : nullptr; }

int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Runs program with arguments as the server's user; returns its pid.
pid_t Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (const passwd* user = ServerUser()) {
            if (setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0) _exit(126);
        }
        if (!freopen(output.c_str(), "a", stdout) || !freopen(output.c_str(), "a", stderr)) _exit(126);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer;
    std::size_t got;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), got);
    EXPECT_EQ(pclose(pipe), 0) << command << "\n" << output;
    return output;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
}  // namespace

bool PostgresServer::Available() { return !ServerPrograms().empty(); }

PostgresServer::PostgresServer() {
    char pattern[] = "/tmp/velquora-pg-XXXXXX";
    folder_ = mkdtemp(pattern);
    if (const passwd* user = ServerUser()) EXPECT_EQ(chown(folder_.c_str(), user->pw_uid, user->pw_gid), 0);
    const std::filesystem::path log = folder_ / "initdb.log";
    const pid_t initdb = Spawn({(ServerPrograms() / "initdb").string(), "-D", (folder_ / "data").string(), "-U", "admin",
                                "--auth-local=trust", "--auth-host=scram-sha-256", "-E", "UTF8", "--locale=C.UTF-8", "-N"},
                               log);
    EXPECT_EQ(WaitFor(initdb), 0) << "initdb failed; see " << log;
    port_ = FreePort();
}

PostgresServer::~PostgresServer() {
    Stop();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

void PostgresServer::Start() {
    if (Running()) return;
    // fsync stays on: the tests are about what a commit promises.
    pid_ = Spawn({(ServerPrograms() / "postgres").string(), "-D", (folder_ / "data").string(), "-k", folder_.string(),
                  "-p", std::to_string(port_), "-c", "listen_addresses=127.0.0.1", "-c", "max_connections=100"},
                 folder_ / "server.log");
    for (int i = 0; i < 300; ++i) {
        if (std::filesystem::exists(folder_ / ("data/postmaster.pid")) &&
            std::system(("pg_isready -q -h " + folder_.string() + " -p " + std::to_string(port_)).c_str()) == 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "the server did not start; see " << folder_ / "server.log";
}

void PostgresServer::Stop() {
    if (!Running()) return;
    kill(pid_, SIGQUIT);  // immediate shutdown: no goodbye to the clients
    WaitFor(pid_);
    pid_ = -1;
}

std::string PostgresServer::SocketUri(const std::string& database, const std::string& role) const {
    return "postgresql://" + role + "@/" + database + "?host=" + folder_.string() + "&port=" + std::to_string(port_);
}

std::string PostgresServer::TcpUri(const std::string& database, const std::string& role, int port) const {
    return "postgresql://" + role + "@127.0.0.1:" + std::to_string(port ? port : port_) + "/" + database;
}

std::string PostgresServer::Psql(const std::string& database, const std::string& sql) const {
    return Run("psql -X -q -A -t -v ON_ERROR_STOP=1 -h " + folder_.string() + " -p " + std::to_string(port_) +
               " -U admin -d " + database + " -c " + Quoted(sql) + " 2>&1");
}
