/*
 * Runs a TCP relay on a free loopback port that forwards each accepted client to the server's
 * loopback port, with one pump thread per connection. The constructor binds the listener and
 * starts the acceptor thread. Accept spawns a Pump for each client, and each Pump copies bytes
 * both ways. The shared armed_ flag makes a pump whose client sent "COMMIT" drop the server's next
 * reply and close both ends. stopping_, set by the destructor, ends every loop within one 100 ms
 * poll, after which the threads are joined.
 */
#include "LossyProxy.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace {
// Port 0 here lets bind pick any free port.
sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}
}  // namespace

LossyProxy::LossyProxy(int serverPort) : serverPort_(serverPort), listener_(socket(AF_INET, SOCK_STREAM, 0)) {
    // getsockname reads back the port the kernel chose into port_, which is what Port() reports.
    sockaddr_in address = Loopback(0);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 16);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
}

LossyProxy::~LossyProxy() {
    stopping_ = true;
    // The acceptor is joined before the pumps because it alone appends to pumps_, so the vector no
    // longer grows while it is iterated.
    shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    for (std::thread& pump : pumps_) pump.join();
    close(listener_);
}

void LossyProxy::Accept() {
    while (!stopping_) {
        pollfd ready{listener_, POLLIN, 0};
        // The timeout makes the loop recheck stopping_ even when no client comes.
        if (poll(&ready, 1, 100) <= 0) continue;
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        pumps_.emplace_back([this, client] { Pump(client); });
    }
}

void LossyProxy::Pump(int client) {
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(serverPort_);
    // When the server refuses, the client is closed at once and sees the connection end.
    if (connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(client);
        close(server);
        return;
    }
    bool commitSent = false;
    char buffer[65536];
    while (!stopping_) {
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (poll(ends, 2, 100) <= 0) continue;
        if (ends[0].revents) {
            const ssize_t got = read(client, buffer, sizeof buffer);
            if (got <= 0) break;
            // Each read's bytes are searched on their own, and they are still forwarded, so the
            // COMMIT does reach the server.
            if (armed_ && std::string(buffer, static_cast<std::size_t>(got)).find("COMMIT") != std::string::npos)
                commitSent = true;
            if (write(server, buffer, static_cast<std::size_t>(got)) != got) break;
        }
        if (ends[1].revents) {
            const ssize_t got = read(server, buffer, sizeof buffer);
            if (got <= 0) break;
            // The server has answered the COMMIT: the answer goes nowhere.
            if (commitSent) {
                // Disarming here lets every later connection pass everything through.
                armed_ = false;
                break;
            }
            if (write(client, buffer, static_cast<std::size_t>(got)) != got) break;
        }
    }
    close(client);
    close(server);
}
