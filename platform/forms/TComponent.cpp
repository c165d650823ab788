#include "TComponent.h"

#include <algorithm>

#include "DesignProperties.h"

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_) owner_->Remove(this);
}

void TComponent::DefineProperties(DesignProperties& properties) {
    properties.Integer("Tag", [this](int value) { Tag = value; });
}

void TComponent::EndLoading() {
    loading_ = false;
    Loaded();
}

void TComponent::DestroyComponents() noexcept {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        last->owner_ = nullptr;
        delete last;
    }
}

void TComponent::Remove(TComponent* component) noexcept {
    const auto found = std::find(components_.begin(), components_.end(), component);
    if (found != components_.end()) components_.erase(found);
}
