#pragma once

#include <cstddef>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

// What every reader in the load benchmark shares: the question groups it
// keeps, and the runs bench/load/run asks of it. Each reader is its own
// program, "<program> FILE REPEATS": it loads the table FILE once in this
// fresh process, then REPEATS times more, each load timed by the thread's
// CPU time (user and kernel), which other programs' load on a shared
// machine hardly moves. It prints one line of figures:
//   groups=G bytes=B growth_kb=K load_ms=FIRST,R1,R2,... load_faults=...
//   [shuffle_ms=... shuffle_faults=...]
// G and B count the groups and the bytes of their texts, so the script can
// check that every reader kept all of them; K is the growth of the peak
// resident set during the first load. The faults are the thread's minor
// page faults in each phase: memory the kernel hands over on first touch.

// One question group: the question, its three answers and their marks,
// the thirteen texts the quiz screen keeps of four records.
template <class Text>
struct Group {
    Text question;
    Text answers[3];
    Text marks[3][3];
};

// Its groups and the bytes of their texts.
struct Counted {
    std::size_t groups = 0;
    std::size_t bytes = 0;
};

template <class Text, class Length>
Counted CountGroups(const std::vector<Group<Text>>& groups, Length length) {
    Counted counted{groups.size(), 0};
    for (const Group<Text>& group : groups) {
        counted.bytes += length(group.question);
        for (int k = 0; k < 3; ++k) {
            counted.bytes += length(group.answers[k]);
            for (int c = 0; c < 3; ++c) counted.bytes += length(group.marks[k][c]);
        }
    }
    return counted;
}

// The times of one load, in its phases ("load", and after it any other).
class Stopwatch {
public:
    struct Phase {
        std::string name;
        double milliseconds;
        long faults;
    };
    Stopwatch();
    // Ends the phase that began at the last lap (or at the start).
    void Lap(const char* phase);
    const std::vector<Phase>& Laps() const { return laps_; }

private:
    long long last_;
    long lastFaults_;
    std::vector<Phase> laps_;
};

// The runs of one program's arguments, and the figures they collect.
class LoadRuns {
public:
    // Exits with a usage message unless the arguments are FILE REPEATS.
    LoadRuns(int argc, char** argv);
    const char* File() const { return file_; }
    int Runs() const { return repeats_ + 1; }

    // Around the first load: the peak resident set is reset before it and
    // read after it.
    void StartFirst();
    void EndFirst();
    void Add(const Stopwatch& watch);
    void Print(const Counted& counted) const;

private:
    const char* file_ = nullptr;
    int repeats_ = 0;
    long residentBefore_ = 0;
    long growth_ = 0;
    struct PhaseRuns {
        std::string name;
        std::vector<double> milliseconds;
        std::vector<long> faults;
    };
    std::vector<PhaseRuns> phases_;
};

// Runs load(file, watch) as the arguments ask; the first run's result is
// counted once every run is done. A load ends its "load" phase with
// watch.Lap("load"); what it returns is freed outside the timing, as a
// reader would keep it. Errors end the program with their message.
template <class Load, class Count>
int RunLoads(int argc, char** argv, Load load, Count count) {
    LoadRuns runs(argc, argv);
    try {
        runs.StartFirst();
        Stopwatch first;
        auto kept = load(runs.File(), first);
        runs.EndFirst();
        runs.Add(first);
        for (int run = 1; run < runs.Runs(); ++run) {
            Stopwatch watch;
            [[maybe_unused]] auto loaded = load(runs.File(), watch);
            runs.Add(watch);
        }
        runs.Print(count(kept));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
