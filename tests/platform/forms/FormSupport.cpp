#include "FormSupport.h"

#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/forms/ErrorBox.h"
#include "platform/text/CodePage.h"

std::string FormDesign(std::string_view body, int width, int height) {
    return "object TestForm: TForm\n  ClientWidth = " + std::to_string(width) + "\n  ClientHeight = " +
           std::to_string(height) + "\n" + std::string(body) + "end\n";
}

void AddTestPicture(const std::string& name, const QImage& image) {
    static const std::unique_ptr<QTemporaryDir> folder = [] {
        auto made = std::make_unique<QTemporaryDir>();
        QDir::addSearchPath(QStringLiteral("pictures"), made->path());
        return made;
    }();
    const QString path = folder->filePath(QStringLiteral("test/") + QString::fromStdString(name) + ".png");
    QDir().mkpath(QFileInfo(path).path());
    image.save(path);
}

ErrorBoxRecorder::ErrorBoxRecorder() {
    SetErrorBoxHandler([this](const AnsiString& caption, const AnsiString& text) {
        captions.push_back(ShiftJisToUtf8(caption.View()));
        texts.push_back(ShiftJisToUtf8(text.View()));
    });
}

ErrorBoxRecorder::~ErrorBoxRecorder() { SetErrorBoxHandler(nullptr); }

int CountPixels(const QImage& image, const QRect& rect, const std::function<bool(QColor)>& test) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (test(image.pixelColor(x, y))) ++count;
    return count;
}

bool IsDark(QColor color) { return qGray(color.rgb()) < 128; }
