#include "ErrorBox.h"

#include <cstdio>

#include <QApplication>
#include <QMessageBox>

#include "platform/text/CommandLine.h"

namespace {
std::function<void(const AnsiString&, const AnsiString&)>& Handler() {
    static std::function<void(const AnsiString&, const AnsiString&)> handler;
    return handler;
}

QString Decode(const AnsiString& text) { return QString::fromStdString(ShiftJisToUtf8(text.View())); }

// The most characters the box shows; a longer message is shown in full
// among the box's details, which scroll.
constexpr qsizetype kLongestShown = 1000;
// A run without a space longer than this may break after any character:
// the box wraps its text at spaces only, and a long path or test code
// would make it wider than the screen.
constexpr qsizetype kLongestUnbroken = 30;

QString Wrappable(const QString& text) {
    QString wrappable;
    qsizetype run = 0;
    for (const QChar c : text) {
        wrappable += c;
        run = c.isSpace() ? 0 : run + 1;
        if (run >= kLongestUnbroken && !c.isHighSurrogate()) wrappable += QChar(0x200B);  // zero-width space
    }
    return wrappable;
}
}  // namespace

void WriteErrorLine(const std::string& utf8) {
    const std::string path = ParamStr(0).ToStdString();
    const std::string line = path.substr(path.rfind('/') + 1) + ": " + utf8 + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

void SetErrorBoxHandler(std::function<void(const AnsiString& caption, const AnsiString& text)> handler) {
    Handler() = std::move(handler);
}

void ShowErrorBox(const AnsiString& caption, const AnsiString& text) {
    if (Handler()) {
        Handler()(caption, text);
        return;
    }
    WriteErrorLine(ShiftJisToUtf8(text.View()));
    // Before the application exists there is no window to show it in.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    const QString message = Decode(text);
    const bool shortened = message.size() > kLongestShown;
    QMessageBox box(QMessageBox::Critical, Decode(caption),
                    Wrappable(shortened ? message.left(kLongestShown) + QStringLiteral("…") : message), QMessageBox::Ok);
    if (shortened) box.setDetailedText(message);
    box.exec();
}
