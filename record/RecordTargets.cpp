#include "RecordTargets.h"

#include "DatabaseTarget.h"
#include "FileTarget.h"

std::unique_ptr<RecordTarget> MakeRecordTarget(const std::string& argument, const StopSignal* stop) {
    if (IsDatabaseUri(argument)) return std::make_unique<DatabaseTarget>(DatabaseUri(argument), stop);
    return std::make_unique<FileTarget>(argument, stop);
}
