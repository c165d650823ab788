// The record file under faults an administrator's machines meet: a lock
// another program holds, a flush that fails, a write interrupted by a
// signal. A row is never in both the file and the outbox, and never lost.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "SystemCallFaults.h"
#include "platform/text/CodePage.h"
#include "record/FileTarget.h"
#include "record/Outbox.h"
#include "record/OutboxSend.h"
#include "record/RecordFile.h"
#include "record/RecordRow.h"
#include "record/SittingIdentity.h"
#include "record/SittingRecorder.h"
#include "tests/platform/db/TempFolder.h"

namespace {
// The same row whatever the file's columns.
const auto kTwo = [](RecordLayout) { return std::string("two\r\n"); };

std::string Utf8Message(const Exception& error) { return ShiftJisToUtf8(error.Message().View()); }

// Another process holding the whole file's write lock while it lives:
// fcntl locks belong to a process, so this one's own would not stop it.
class LockHolder {
public:
    explicit LockHolder(const std::string& path) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0) throw std::runtime_error("pipe");
        child_ = fork();
        if (child_ == 0) {
            close(ready[0]);
            close(release_[1]);
            const int fd = open(path.c_str(), O_RDWR);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            const char held = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
            [[maybe_unused]] ssize_t ignored = ::write(ready[1], &held, 1);
            char done;
            ignored = read(release_[0], &done, 1);  // until the parent closes its end
            _exit(0);
        }
        close(ready[1]);
        close(release_[0]);
        char held = 'n';
        held_ = read(ready[0], &held, 1) == 1 && held == 'y';
        close(ready[0]);
    }
    ~LockHolder() {
        close(release_[1]);
        waitpid(child_, nullptr, 0);
    }
    bool Held() const { return held_; }

private:
    pid_t child_ = -1;
    int release_[2] = {-1, -1};
    bool held_ = false;
};

class RecordFaults : public testing::Test {
protected:
    static Sitting ASitting() {
        Sitting sitting;
        sitting.sittingId = NewSittingId();
        sitting.code = "t";
        return sitting;
    }
    // The message, in UTF-8, of the ERecordKeptInOutbox that Keep must raise.
    static std::string KeptInOutbox(SittingRecorder& recorder, const Sitting& sitting,
                                    const std::function<void()>& whileWaiting) {
        try {
            recorder.Keep(sitting, whileWaiting);
        } catch (const ERecordKeptInOutbox& kept) {
            return Utf8Message(kept);
        }
        ADD_FAILURE() << "the file took the row";
        return {};
    }

    TempFolder folder;
    const std::string path = folder.Write("record.csv", RecordHeader() + "one\r\n").string();
    const Outbox outbox{folder.Path() / "outbox"};
};

TEST_F(RecordFaults, ALockHeldElsewhereIsWaitedForUntilItsDeadlineOnly) {
    const RecordFile checked(path);  // at the start, before the lock was taken
    const LockHolder holder(path);
    ASSERT_TRUE(holder.Held());
    const auto soon = [] { return std::chrono::steady_clock::now() + std::chrono::milliseconds(200); };
    for (const bool atStart : {true, false}) {
        try {
            if (atStart)
                RecordFile record(path, soon());
            else
                checked.Append(kTwo, soon());
            ADD_FAILURE() << "the lock was taken";
        } catch (const ERecordLockHeld& error) {
            EXPECT_NE(Utf8Message(error).find("ほかのプログラムがロックしたままで使えません"), std::string::npos);
        }
    }
    EXPECT_EQ(folder.Read("record.csv"), RecordHeader() + "one\r\n");
}

TEST_F(RecordFaults, AWriteInterruptedBySignalIsTriedAgain) {
    SystemCallFaults::interruptNextWrite = true;
    RecordFile(path).Append(kTwo);
    EXPECT_FALSE(SystemCallFaults::interruptNextWrite);
    EXPECT_EQ(folder.Read("record.csv"), RecordHeader() + "one\r\ntwo\r\n");
}

TEST_F(RecordFaults, ARowWhoseFlushFailedIsTakenBackOut) {
    SystemCallFaults::nextFsyncError = EIO;
    try {
        RecordFile(path).Append(kTwo);
        ADD_FAILURE() << "the failed flush went unseen";
    } catch (const ERecordError& error) {
        EXPECT_NE(Utf8Message(error).find("をディスクに書き出せません"), std::string::npos) << Utf8Message(error);
    }
    EXPECT_EQ(folder.Read("record.csv"), RecordHeader() + "one\r\n");
}

// The sitting whose flush failed waits in the outbox, not in the file, and
// a send appends it to the file once.
TEST_F(RecordFaults, ARowTheFileDidNotTakeWaitsInTheOutboxAndASendAppendsItOnce) {
    SittingRecorder recorder(path, outbox);
    const Sitting sitting = ASitting();
    SystemCallFaults::nextFsyncError = EIO;
    int waited = 0;
    const std::string kept = KeptInOutbox(recorder, sitting, [&] { ++waited; });
    EXPECT_NE(kept.find("に残してあります。velquora-results send を実行すると"), std::string::npos) << kept;
    EXPECT_EQ(folder.Read("record.csv"), RecordHeader() + "one\r\n");
    const std::vector<OutboxEntry> waiting = outbox.Waiting().entries;
    ASSERT_EQ(waiting.size(), 1u);

    FileTarget target(waiting[0].target);
    EXPECT_EQ(SendWaiting(outbox, target).sent, 1u);
    EXPECT_EQ(SendWaiting(outbox, target).sent, 0u);
    EXPECT_EQ(folder.Read("record.csv"), RecordHeader() + "one\r\n" + RecordRow(sitting));
}

// A program the system ends while its row waits for another program's lock
// (a shutdown) does not wait out the lock's ten seconds: the row goes to
// the outbox as soon as it is told, and never into the file as well.
TEST_F(RecordFaults, ARowWaitingForALockWhenTheProgramEndsGoesToTheOutboxAtOnce) {
    SittingRecorder recorder(path, outbox);
    const LockHolder holder(path);
    ASSERT_TRUE(holder.Held());
    const Sitting sitting = ASitting();
    const std::string kept = KeptInOutbox(recorder, sitting, [&] { recorder.StopWaitingForTheFile(); });
    EXPECT_NE(kept.find("このプログラムが終わるまでに書けませんでした"), std::string::npos) << kept;
    EXPECT_EQ(folder.Read("record.csv"), RecordHeader() + "one\r\n");
    const std::vector<OutboxEntry> waiting = outbox.Waiting().entries;
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].sitting.sittingId, sitting.sittingId);
}

TEST_F(RecordFaults, AFreeFileStillTakesTheRowOfAProgramThatEnds) {
    SittingRecorder recorder(path, outbox);
    recorder.StopWaitingForTheFile();
    const Sitting sitting = ASitting();
    recorder.Keep(sitting);
    EXPECT_EQ(folder.Read("record.csv"), RecordHeader() + "one\r\n" + RecordRow(sitting));
    EXPECT_TRUE(outbox.Waiting().entries.empty());
}
}  // namespace
