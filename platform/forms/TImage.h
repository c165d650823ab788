#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "TControl.h"

class QPixmap;

// A picture on a form, drawn at the control's top left corner, or
// stretched to its bounds. With AutoSize the control takes the size of its
// picture. Its canvas draws on the picture.
class TImage : public TControl {
public:
    static constexpr std::string_view DesignClass = "TImage";

    explicit TImage(TComponent* owner);
    ~TImage() override;

    // The named picture of the program's pictures.
    void SetPicture(std::string_view name);
    // Empties the picture: nothing is drawn and what lies under the image shows.
    void ClearPicture();
    bool HasPicture() const;
    // A canvas on the picture. When the picture is empty, a fresh white
    // bitmap of the image's size becomes the picture first.
    TCanvas* Canvas();

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

    void Paint(TCanvas& canvas) override;
    void DefineProperties(DesignProperties& properties) override;

protected:
    void Loaded() override;

private:
    QPixmap* Bitmap();
    void AdjustSize();

    std::unique_ptr<QPixmap> picture_;
    std::unique_ptr<TCanvas> canvas_;
    bool autoSize_ = false;
    bool stretch_ = false;
};
