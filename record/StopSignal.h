#pragma once

// A flag another thread can raise, and a descriptor that becomes readable
// when it is raised, so that a wait on the network can end at once.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    void Raise() const;
    bool Raised() const;
    int Descriptor() const { return fd_; }

private:
    int fd_;
};
