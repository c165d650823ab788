#include "ToolkitMessages.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include <QString>
#include <QtGlobal>

#include "platform/text/CommandLine.h"

namespace {
QtMessageHandler previousHandler = nullptr;
bool starting = false;

std::string ProgramName() {
    const std::string path = ParamStr(0).ToStdString();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Why the toolkit found no display, from what it was told to use.
std::string NoDisplayReason() {
    const std::string platform = Environment("QT_QPA_PLATFORM");
    if (!platform.empty() && platform.rfind("xcb", 0) != 0) return "表示の方式 " + platform + " を使えません";
    const std::string display = Environment("DISPLAY");
    if (display.empty()) return "DISPLAY が設定されていません";
    return "DISPLAY " + display + " に接続できません";
}

[[noreturn]] void EndWithoutDisplay() {
    const std::string line = ProgramName() + ": 画面に接続できないので起動できません (" + NoDisplayReason() + ")\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    // The toolkit is half made: nothing of it may run any more.
    _exit(0);
}

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    switch (type) {
    case QtDebugMsg:
    case QtInfoMsg:
    case QtWarningMsg:
        return;
    case QtFatalMsg:
        if (starting) EndWithoutDisplay();
        break;
    case QtCriticalMsg:
        break;
    }
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
}  // namespace

void FilterToolkitMessages() {
    if (previousHandler) return;
    previousHandler = qInstallMessageHandler(Filter);
}

ToolkitStarting::ToolkitStarting() { starting = true; }
ToolkitStarting::~ToolkitStarting() { starting = false; }
