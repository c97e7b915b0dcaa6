#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jet::detail {

/// Jet column type codes as stored in a table definition.
enum class ColumnType : std::uint8_t {
    Boolean = 0x01,
    Byte = 0x02,
    Integer = 0x03,  // 16-bit
    Long = 0x04,     // 32-bit
    Double = 0x07,
    DateTime = 0x08,  // a double: days since 1899-12-30
    Binary = 0x09,
    Text = 0x0A,
    Ole = 0x0B,
    Memo = 0x0C,
};

/// One column of a table to be written. Names are UTF-8.
struct ColumnDefinition
{
    std::string name;
    ColumnType type = ColumnType::Long;
    int textLength = 0;  // characters, Text only (1..255); Binary uses 255
};

/// One table to be written. Names are UTF-8.
struct TableDefinition
{
    std::string name;
    bool system = false;
    std::vector<ColumnDefinition> columns;
};

}  // namespace jet::detail
