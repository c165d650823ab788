#include "ErrorBox.h"

#include <cstdio>

#include <QApplication>
#include <QMessageBox>

namespace {
std::function<void(const AnsiString&, const AnsiString&)>& Handler() {
    static std::function<void(const AnsiString&, const AnsiString&)> handler;
    return handler;
}

QString Decode(const AnsiString& text) { return QString::fromStdString(ShiftJisToUtf8(text.View())); }
}  // namespace

void SetErrorBoxHandler(std::function<void(const AnsiString& caption, const AnsiString& text)> handler) {
    Handler() = std::move(handler);
}

void ShowErrorBox(const AnsiString& caption, const AnsiString& text) {
    if (Handler()) {
        Handler()(caption, text);
        return;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Before the application exists there is no window to show it in.
        std::fprintf(stderr, "%s: %s\n", ShiftJisToUtf8(caption.View()).c_str(), ShiftJisToUtf8(text.View()).c_str());
        return;
    }
    QMessageBox box(QMessageBox::Critical, Decode(caption), Decode(text), QMessageBox::Ok);
    box.exec();
}
