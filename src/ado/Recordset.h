#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FieldCollection.h"
#include "FieldValue.h"

namespace ado {

/// The forward-only result of Connection::Execute. Holds its rows itself, so it stays valid
/// whatever happens to the connection afterwards; dropped, never closed.
class Recordset
{
public:
    Recordset(std::vector<std::string> columnNames, std::vector<std::vector<FieldValue>> rows);
    /// The same from `rowCount` rows stored one after another in `values` (each row as many
    /// values as there are columns), with column names that results of one statement share.
    Recordset(std::shared_ptr<const std::vector<std::string>> columnNames,
              std::vector<FieldValue> values, std::size_t rowCount);
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    /// True when there is no current row (an empty result, or past the last row). Named Eof
    /// because EOF is a macro of the C library.
    bool Eof() const;

    /// The columns of the result, in the order of the select list.
    const FieldCollection &Fields() const;

    /// Makes the next row current. Throws Error when there is no current row.
    void MoveNext();

    /// Value of column `index` in the current row. Throws Error when there is no current row or
    /// no such column.
    const FieldValue &ValueAt(int index) const;

    int ColumnCount() const;
    const std::string &ColumnName(int index) const;

private:
    std::shared_ptr<const std::vector<std::string>> m_columns;
    std::vector<FieldValue> m_values;  // row after row
    std::size_t m_rowCount = 0;
    std::size_t m_current = 0;
    FieldCollection m_fields;
};

}  // namespace ado
