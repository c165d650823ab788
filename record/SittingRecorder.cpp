#include "SittingRecorder.h"

#include "RecordTargets.h"
#include "RecordedSitting.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

SittingRecorder::SittingRecorder(const std::string& argument, const Outbox& outbox)
    : outbox_(outbox), target_(MakeRecordTarget(argument, &stop_)) {
    target_->Check();
}

SittingRecorder::~SittingRecorder() { FinishSending(kSendGrace); }

void SittingRecorder::Keep(const Sitting& sitting, const std::function<void()>& whileWaiting) {
    const RecordedSitting recorded = Recorded(sitting);
    if (target_->KeepsRowsInOutbox()) {
        outbox_.Put(target_->Name(), recorded);
        return;
    }
    std::future<void> storing = std::async(std::launch::async, [&] { target_->Store({&recorded, 1}); });
    while (storing.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        if (whileWaiting) whileWaiting();
    try {
        storing.get();
    } catch (const ERecordError& refused) {
        try {
            outbox_.Put(target_->Name(), recorded);
        } catch (const ERecordError& notKept) {
            throw ERecordError(refused.Message() + AnsiString("\n") + notKept.Message());
        }
        throw ERecordKeptInOutbox(
            refused.Message() +
            Format("\n結果はこのコンピューターのフォルダ '%s' に残してあります。"
                   "velquora-results send を実行すると、このファイルに書き足されます",
                   {FromFileSystem(outbox_.Folder().string())}));
    }
}

void SittingRecorder::StopWaitingForTheFile() const {
    if (!target_->KeepsRowsInOutbox()) stop_.Raise();
}

void SittingRecorder::StartSending() {
    if (started_ || !target_->KeepsRowsInOutbox()) return;
    started_ = true;
    sending_ = std::async(std::launch::async, [this] {
        try {
            return SendWaiting(outbox_, *target_);
        } catch (const Exception& error) {
            return SendOutcome{0, 1, ShiftJisToUtf8(error.Message().View())};
        } catch (const std::exception& error) {
            return SendOutcome{0, 1, error.what()};
        }
    });
}

SendOutcome SittingRecorder::FinishSending(std::chrono::milliseconds grace) {
    if (!sending_.valid()) return {};
    if (sending_.wait_for(grace) != std::future_status::ready) stop_.Raise();
    return sending_.get();
}
