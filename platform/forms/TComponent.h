#pragma once

#include <cassert>
#include <vector>

#include "platform/text/AnsiString.h"
#include "TObject.h"

class DesignProperties;

// A named part of a form or of the application. A component owns the
// components created with it as their owner and frees them with itself,
// the last created first.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    AnsiString Name;
    int Tag = 0;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const {
        assert(index >= 0 && index < ComponentCount());
        return components_[static_cast<std::size_t>(index)];
    }

    // The properties a design may set on this component, by key. Each class
    // adds its own to those of its base.
    virtual void DefineProperties(DesignProperties& properties);
    // A design sets the component's properties between these two calls.
    // Meanwhile it does not size itself by its contents.
    void BeginLoading() { loading_ = true; }
    void EndLoading();
    bool Loading() const { return loading_; }

protected:
    // Runs once a design has set all the properties of the component.
    virtual void Loaded() {}

    // Frees the owned components now. A class whose members the owned
    // components use calls it from its destructor, before those members go.
    void DestroyComponents() noexcept;

private:
    void Remove(TComponent* component) noexcept;

    TComponent* owner_;
    bool loading_ = false;
    std::vector<TComponent*> components_;
};
