#include "FormSupport.h"


#include "platform/forms/ErrorBox.h"
#include "platform/forms/PictureCache.h"
#include "platform/text/CodePage.h"

std::string FormDesign(std::string_view body, int width, int height) {
    return "object TestForm: TForm\n  ClientWidth = " + std::to_string(width) + "\n  ClientHeight = " +
           std::to_string(height) + "\n" + std::string(body) + "end\n";
}

void AddTestPicture(const std::string& name, const QImage& image, const QImage& sharp) {
    RegisterPicture("test/" + name, [image, sharp](int ratio) {
        if (ratio == 2 && !sharp.isNull()) {
            QPixmap picture = QPixmap::fromImage(sharp);
            picture.setDevicePixelRatio(2);
            return picture;
        }
        return QPixmap::fromImage(image);
    });
}

ErrorBoxRecorder::ErrorBoxRecorder() {
    SetErrorBoxHandler([this](const AnsiString& caption, const AnsiString& text) {
        captions.push_back(ShiftJisToUtf8(caption.View()));
        texts.push_back(ShiftJisToUtf8(text.View()));
    });
}

ErrorBoxRecorder::~ErrorBoxRecorder() { SetErrorBoxHandler(nullptr); }

bool IsDark(QColor color) { return qGray(color.rgb()) < 128; }
