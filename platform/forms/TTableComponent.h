#pragma once

#include <string_view>

#include "platform/db/TTable.h"
#include "TComponent.h"

// Puts a design's table component into its form's ownership: the form
// frees it with its other components. The table takes the component's name.
class TTableComponent : public TComponent {
public:
    static constexpr std::string_view DesignClass = "TTable";

    explicit TTableComponent(TComponent* owner) : TComponent(owner) {}

    TTable& Table() { return table_; }

protected:
    void Loaded() override { table_.Name = Name; }

private:
    TTable table_;
};
