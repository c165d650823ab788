// The record's steps timed on their own against a database: what lies
// between the last answer and the evaluation (the row built and put in
// the outbox), and a send of many waiting sittings.
//   record-bench keep URI      times the step, with the server as it is, then
//                              again after a line on stdin (the runner stops the
//                              server meanwhile); prints two medians in ms
//   record-bench send URI N    puts N sittings in the outbox and times their send;
//                              prints seconds

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "record/Outbox.h"
#include "record/OutboxSend.h"
#include "record/RecordTargets.h"
#include "record/SittingIdentity.h"
#include "record/SittingRecorder.h"

namespace {
using Clock = std::chrono::steady_clock;

Sitting Example() {
    Sitting sitting;
    sitting.sittingId = NewSittingId();
    sitting.host = SeatHostName();
    sitting.began = sitting.ended = std::chrono::system_clock::now();
    sitting.code = "sample";
    sitting.name = AnsiString("bench");
    sitting.end = SittingEnd::Completed;
    sitting.categories = {{AnsiString("a"), 2, 3, 66}, {AnsiString("b"), 1, 4, 25}, {AnsiString("c"), 0, 3, 0}};
    sitting.band = 0;
    for (int q = 1; q <= 10; ++q) sitting.questions.push_back({q, q % 3, 1000 + q});
    return sitting;
}

double MedianKeep(SittingRecorder& recorder) {
    std::vector<double> times;
    for (int i = 0; i < 21; ++i) {
        const Clock::time_point start = Clock::now();
        recorder.Keep(Example());
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string mode = argv[1], uri = argv[2];
    const Outbox outbox(Outbox::DefaultFolder());
    if (mode == "keep") {
        SittingRecorder recorder(uri, outbox);
        const double healthy = MedianKeep(recorder);
        std::cout << "ready" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        std::cout << healthy << ' ' << MedianKeep(recorder) << std::endl;
        return 0;
    }
    if (mode == "send" && argc == 4) {
        const int count = std::stoi(argv[3]);
        const std::unique_ptr<RecordTarget> target = MakeRecordTarget(uri);
        for (int i = 0; i < count; ++i) outbox.Put(target->Name(), Recorded(Example()));
        const Clock::time_point start = Clock::now();
        const SendOutcome outcome = SendWaiting(outbox, *target);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (outcome.waiting > 0) std::cerr << outcome.error << '\n';
        std::cout << seconds << ' ' << outcome.sent << std::endl;
        return outcome.waiting == 0 ? 0 : 1;
    }
    return 2;
}
