#include "DesignBinding.h"

#include "TTableComponent.h"

DesignBinding Bind(const char* name, TTable*& member) {
    return {name, TTableComponent::DesignClass,
            [&member](TComponent* component) { member = &static_cast<TTableComponent*>(component)->Table(); },
            {}};
}

DesignBinding Handler(const char* name, TNotifyEvent handler) { return {name, {}, {}, std::move(handler)}; }
