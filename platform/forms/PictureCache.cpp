#include "PictureCache.h"

#include <map>
#include <string>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include "RawPictureReader.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
// Never destroyed: the pixmaps must go with the application that made them,
// which may outlive the program's static objects.
std::map<std::string, QPixmap, std::less<>>& Pictures() {
    static auto* pictures = new std::map<std::string, QPixmap, std::less<>>;
    return *pictures;
}

void ForgetPictures() { Pictures().clear(); }

QString PicturePath(std::string_view name, std::string_view suffix) {
    return QStringLiteral("pictures:") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
           QString::fromLatin1(suffix.data(), static_cast<qsizetype>(suffix.size())) + QStringLiteral(".png");
}

QPixmap Decode(std::string_view name) {
    if (PictureRatio() == 2) {
        QPixmap sharp(PicturePath(name, "@2x"));
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2);
            return sharp;
        }
    }
    if (std::optional<QPixmap> raw = ReadRawPicture(name)) return *raw;
    QPixmap picture(PicturePath(name, ""));
    if (picture.isNull())
        throw Exception(Format("画像 '%s' がありません", {AnsiString(Utf8ToShiftJisLossy(name))}));
    return picture;
}
}  // namespace

QPixmap LoadPicture(std::string_view name) {
    auto& pictures = Pictures();
    const auto known = pictures.find(name);
    if (known != pictures.end()) return known->second;
    static const bool forgetWithApplication = (qAddPostRoutine(ForgetPictures), true);
    (void)forgetWithApplication;
    return pictures.emplace(std::string(name), Decode(name)).first->second;
}

int PictureRatio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->devicePixelRatio() >= 1.5 ? 2 : 1;
}
