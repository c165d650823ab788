#pragma once

#include <functional>
#include <string_view>

#include "TObject.h"

class TComponent;
class TTable;

// One entry of the bindings a form gives its design: a member that receives
// the design object of its name (className says which class the member
// holds), or a handler that the design's events name (className empty).
struct DesignBinding {
    std::string_view name;
    std::string_view className;
    std::function<void(TComponent*)> assign;
    TNotifyEvent handler;
};

// The member receives the design object called name, which must be of the
// member's class.
template <class T>
DesignBinding Bind(const char* name, T*& member) {
    return {name, T::DesignClass, [&member](TComponent* component) { member = static_cast<T*>(component); }, {}};
}
// The table component of the design: the form owns it, the member reaches it.
DesignBinding Bind(const char* name, TTable*& member);

// The handler that the design's events bound to name run.
DesignBinding Handler(const char* name, TNotifyEvent handler);
