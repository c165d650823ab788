#include "DesignClasses.h"

#include "TImage.h"
#include "TImageList.h"
#include "TLabel.h"
#include "TPaintBox.h"
#include "TSpeedButton.h"
#include "TTableComponent.h"
#include "TTimer.h"

namespace {
template <class T>
TComponent* Create(TComponent* owner) {
    return new T(owner);
}

struct DesignClass {
    std::string_view name;
    TComponent* (*create)(TComponent* owner);
};

// The binder checks a member's class against the design's by these names,
// so each entry is the class's own DesignClass.
constexpr DesignClass kClasses[] = {
    {TImage::DesignClass, Create<TImage>},
    {TImageList::DesignClass, Create<TImageList>},
    {TLabel::DesignClass, Create<TLabel>},
    {TPaintBox::DesignClass, Create<TPaintBox>},
    {TSpeedButton::DesignClass, Create<TSpeedButton>},
    {TTableComponent::DesignClass, Create<TTableComponent>},
    {TTimer::DesignClass, Create<TTimer>},
};
}  // namespace

TComponent* CreateDesignComponent(std::string_view className, TComponent* owner) {
    for (const DesignClass& entry : kClasses)
        if (entry.name == className) return entry.create(owner);
    return nullptr;
}
