#include "TableDrivers.h"

#include "csv/CsvDriver.h"
#include "paradox/ParadoxDriver.h"

const std::vector<const TableDriver*>& TableDrivers() {
    static const std::vector<const TableDriver*> drivers = {&ParadoxDriver(), &CsvDriver()};
    return drivers;
}
