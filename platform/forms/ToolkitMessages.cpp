#include "ToolkitMessages.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include <QString>
#include <QtGlobal>

#include "ErrorBox.h"
#include "SessionEnd.h"

namespace {
QtMessageHandler previousHandler = nullptr;
bool starting = false;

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
    WriteErrorLine("画面に接続できないので起動できません (" + NoDisplayReason() + ")");
    // The toolkit is half made: nothing of it may run any more.
    _exit(0);
}

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    switch (type) {
    case QtWarningMsg:
        // The toolkit's one word that its display connection is gone (the
        // server died, or closed it on XKillClient); it ends the process
        // with 1 right after this returns.
        if (message.startsWith(QLatin1String("The X11 connection broke"))) EndForLostDisplay();
        return;
    case QtDebugMsg:
    case QtInfoMsg:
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
