#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ado {

/// One column of a Jet table as the catalog describes it.
struct CatalogColumn
{
    std::string name;      // UTF-8
    std::uint8_t jetType;  // Jet column type code (1 Boolean ... 0x12 complex)
};

/// One user table of a Jet database, as listed by the reader helper.
struct CatalogTable
{
    std::string name;            // UTF-8, as stored
    std::uint32_t rowCount = 0;  // from the table definition; informative only
    std::vector<CatalogColumn> columns;
    int catalogIndex = 0;  // position among the user tables, used to request its rows
};

}  // namespace ado
