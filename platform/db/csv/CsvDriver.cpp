#include "CsvDriver.h"

#include "CsvTable.h"
#include "FileBytes.h"

namespace {
class CsvFileDriver : public TableDriver {
public:
    std::string_view Extension() const override { return "csv"; }
    std::unique_ptr<TableReader> Open(const std::filesystem::path& file) const override {
        return std::make_unique<CsvTable>(ReadFileBytes(file));
    }
};
}  // namespace

const TableDriver& CsvDriver() {
    static const CsvFileDriver driver;
    return driver;
}
