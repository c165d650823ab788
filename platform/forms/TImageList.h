#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TComponent.h"

class QPixmap;
class TCanvas;

// A row of pictures of one size (the cells), drawn by index. A masked list
// leaves the transparent pixels of its pictures undrawn; an unmasked one
// draws its whole cell, transparent pixels black.
class TImageList : public TComponent {
public:
    static constexpr std::string_view DesignClass = "TImageList";

    explicit TImageList(TComponent* owner);
    ~TImageList() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height);
    bool Masked() const { return masked_; }
    void SetMasked(bool masked);
    int Count() const;

    // Adds the named picture of the program's pictures; it must have the
    // cell size.
    void Add(std::string_view pictureName);
    void Clear();

    // Draws image index with its top left corner at (x, y); an index
    // outside 0..Count()-1 draws nothing. A disabled image is drawn grey and
    // faint.
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;

    void DefineProperties(DesignProperties& properties) override;

protected:
    void Loaded() override;

private:
    void CheckSizes() const;

    int width_ = 16;
    int height_ = 16;
    bool masked_ = true;
    std::vector<std::string> names_;
    // As drawn: unmasked pictures are already laid on black.
    std::vector<QPixmap> images_;
};
