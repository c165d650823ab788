#pragma once

#include <memory>
#include <string_view>

#include "TControl.h"

class QPixmap;

// A place on a form that draws nothing of its own: OnPaint draws it each
// time it is painted. Its canvas is a transparent backing that each paint
// of the box starts afresh. Drawing on it outside the form's paints shows
// until the box is next painted; drawing on it while the form paints
// another control (an OnPaint handler that draws on several boxes) is not
// shown, since each box shows what its own OnPaint draws.
class TPaintBox : public TControl {
public:
    static constexpr std::string_view DesignClass = "TPaintBox";

    explicit TPaintBox(TComponent* owner);
    ~TPaintBox() override;

    TNotifyEvent OnPaint;
    TCanvas* Canvas() { return canvas_.get(); }

    void Paint(TCanvas& canvas) override;
    void DefineProperties(DesignProperties& properties) override;

protected:
    void Resized(int oldWidth, int oldHeight) override;

private:
    QPixmap* Backing();
    void DrawnOutsidePaint();

    std::unique_ptr<QPixmap> backing_;
    std::unique_ptr<TCanvas> canvas_;
    // The backing holds a drawing made outside a paint: the next paint shows
    // it instead of starting afresh.
    bool showBacking_ = false;
};
