#include "TImageList.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "DesignProperties.h"
#include "PictureCache.h"
#include "TCanvas.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
QPixmap OnBlack(const QPixmap& picture) {
    QPixmap opaque(picture.size());
    opaque.setDevicePixelRatio(picture.devicePixelRatio());
    opaque.fill(Qt::black);
    QPainter painter(&opaque);
    painter.drawPixmap(0, 0, picture);
    return opaque;
}

QPixmap Greyed(const QPixmap& picture) {
    QImage grey = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int level = qGray(line[x]);
            line[x] = qRgba(level, level, level, qAlpha(line[x]) / 2);
        }
    }
    return QPixmap::fromImage(grey);
}
}  // namespace

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

TImageList::~TImageList() = default;

int TImageList::Count() const { return static_cast<int>(images_.size()); }

void TImageList::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    if (!Loading()) CheckSizes();
}

void TImageList::SetMasked(bool masked) {
    if (masked == masked_) return;
    masked_ = masked;
    images_.clear();
    for (const std::string& name : names_) images_.push_back(masked_ ? LoadPicture(name) : OnBlack(LoadPicture(name)));
}

void TImageList::Add(std::string_view pictureName) {
    const QPixmap picture = LoadPicture(pictureName);
    names_.emplace_back(pictureName);
    images_.push_back(masked_ ? picture : OnBlack(picture));
    if (!Loading()) CheckSizes();
}

void TImageList::Clear() {
    names_.clear();
    images_.clear();
}

void TImageList::Loaded() { CheckSizes(); }

void TImageList::CheckSizes() const {
    for (std::size_t i = 0; i < images_.size(); ++i) {
        const QSizeF size = images_[i].deviceIndependentSize();
        if (static_cast<int>(size.width()) != width_ || static_cast<int>(size.height()) != height_)
            throw Exception(Format("画像 '%s' は %s × %s で、リストの大きさ %s × %s と違います",
                                   {AnsiString(Utf8ToShiftJisLossy(names_[i])), IntToStr(static_cast<int>(size.width())),
                                    IntToStr(static_cast<int>(size.height())), IntToStr(width_), IntToStr(height_)}));
    }
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
    if (!canvas || index < 0 || index >= Count()) return;
    const QPixmap& image = images_[static_cast<std::size_t>(index)];
    canvas->Draw([&](QPainter& painter) { painter.drawPixmap(x, y, enabled ? image : Greyed(image)); });
}

void TImageList::DefineProperties(DesignProperties& properties) {
    TComponent::DefineProperties(properties);
    properties.Integer("Width", [this](int value) { SetSize(value, height_); }, 1);
    properties.Integer("Height", [this](int value) { SetSize(width_, value); }, 1);
    properties.Boolean("Masked", [this](bool value) { SetMasked(value); });
    properties.Names("Images", [this](const std::vector<std::string>& names) {
        Clear();
        for (const std::string& name : names) Add(name);
    });
}
