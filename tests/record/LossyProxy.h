#pragma once

#include <atomic>
#include <thread>
#include <vector>

// A loopback proxy in front of a server's port that passes everything on,
// except that once armed it drops the connection that sends a COMMIT right
// after the server has answered it, before the answer reaches the client:
// a commit whose outcome the client cannot know.
class LossyProxy {
public:
    explicit LossyProxy(int serverPort);
    ~LossyProxy();
    LossyProxy(const LossyProxy&) = delete;
    LossyProxy& operator=(const LossyProxy&) = delete;

    int Port() const { return port_; }
    // The next COMMIT's answer is lost; the connections after it pass.
    void CutAfterCommit() { armed_ = true; }

private:
    void Accept();
    void Pump(int client);

    int serverPort_;
    int listener_;
    int port_ = 0;
    std::atomic<bool> armed_{false};
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::vector<std::thread> pumps_;
};
