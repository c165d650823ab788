#include "ParadoxDriver.h"

#include "ParadoxTable.h"

namespace {

class ParadoxTableDriver final : public TableDriver {
public:
    std::string_view Extension() const override { return "db"; }
    std::unique_ptr<TableReader> Open(const std::filesystem::path& file) const override {
        return std::make_unique<ParadoxTable>(file);
    }
};

}  // namespace

const TableDriver& ParadoxDriver() {
    static const ParadoxTableDriver driver;
    return driver;
}
