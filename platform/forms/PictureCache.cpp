#include "PictureCache.h"

#include <map>

#include <QGuiApplication>
#include <QScreen>

#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
struct Pictures {
    std::map<std::string, PictureMaker, std::less<>> makers;
    std::map<std::string, QPixmap, std::less<>> made;
};

// Never destroyed: the pixmaps must go with the application that made them,
// which may outlive the program's static objects.
Pictures& Registry() {
    static auto* pictures = new Pictures;
    return *pictures;
}

void ForgetMadePictures() { Registry().made.clear(); }

[[noreturn]] void NoPicture(std::string_view name) {
    throw Exception(Format("画像 '%s' がありません", {AnsiString(Utf8ToShiftJisLossy(name))}));
}
}  // namespace

void RegisterPicture(std::string name, PictureMaker make) {
    Pictures& pictures = Registry();
    pictures.made.erase(name);
    pictures.makers.insert_or_assign(std::move(name), std::move(make));
}

QPixmap LoadPicture(std::string_view name) {
    Pictures& pictures = Registry();
    const auto known = pictures.made.find(name);
    if (known != pictures.made.end()) return known->second;
    const auto maker = pictures.makers.find(name);
    if (maker == pictures.makers.end()) NoPicture(name);
    QPixmap picture = maker->second(PictureRatio());
    if (picture.isNull()) NoPicture(name);
    static const bool forgetWithApplication = (qAddPostRoutine(ForgetMadePictures), true);
    (void)forgetWithApplication;
    return pictures.made.emplace(std::string(name), std::move(picture)).first->second;
}

int PictureRatio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->devicePixelRatio() >= 1.5 ? 2 : 1;
}
