#include "TableDriver.h"
#include "csv/CsvDriver.h"

const std::vector<const TableDriver*>& TableDrivers() {
    static const std::vector<const TableDriver*> drivers = {&CsvDriver()};
    return drivers;
}
