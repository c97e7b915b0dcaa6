#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "JetLayout.h"
#include "TableDefinition.h"
#include "Value.h"

namespace jet::detail {

/// Turns one table's rows into Jet row bytes: the column count, the fixed area, the variable
/// data, the variable offsets (with the Jet 3 jump table) and the null mask.
class RowEncoder
{
public:
    /// Checks the column definitions and names. Throws WriteError naming table and column.
    RowEncoder(const TableDefinition &table, const JetLayout &layout);

    /// Encodes one row into out (replacing its content). rowNumber (1-based) only names the row
    /// in messages. Throws WriteError naming table, row and column when a value does not fit
    /// its column, or when the row is too long for a page.
    void encode(const std::vector<Value> &row, std::uint64_t rowNumber,
                std::vector<std::uint8_t> &out);

    /// Column facts for the table definition.
    struct Column
    {
        ColumnType type;
        bool fixed;
        int number;       // col_num
        int varIndex;     // among variable columns; for fixed ones the count before it
        int fixedOffset;  // in the fixed area
        int size;         // stored size in bytes (Text: maximum)
        std::string encodedName;
    };
    const std::vector<Column> &columns() const { return m_columns; }
    int varColumnCount() const { return m_varCount; }
    /// The name as stored in this format (Windows-1252 or UCS-2LE); throws WriteError.
    static std::string encodeName(const std::string &utf8, const JetLayout &layout,
                                  const std::string &what);
    enum class TextProblem { None, Malformed, Nul, Unmappable };
    /// The text as stored in this format, compressed (Jet 4) when compress allows and the text
    /// can be. Returns what keeps it from being stored; badIndex is then the character's index.
    static TextProblem encodeText(std::string_view utf8, const JetLayout &layout, bool compress,
                                  std::string &out, std::size_t &characters, long &badIndex);

private:
    [[noreturn]] void fail(std::uint64_t rowNumber, std::size_t column,
                           const std::string &what) const;

    const TableDefinition &m_table;
    JetLayout m_layout;
    std::vector<Column> m_columns;
    int m_varCount = 0;
    int m_fixedSize = 0;
    std::string m_text;
    std::vector<std::uint32_t> m_varOffsets;
};

}  // namespace jet::detail
