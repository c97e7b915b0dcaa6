#include "Recordset.h"

#include "Error.h"

namespace ado {

Recordset::Recordset(std::vector<std::string> columnNames,
                     std::vector<std::vector<FieldValue>> rows)
    : m_columns(std::move(columnNames)), m_rows(std::move(rows)), m_fields(this)
{
}

bool Recordset::Eof() const
{
    return m_current >= m_rows.size();
}

const FieldCollection &Recordset::Fields() const
{
    return m_fields;
}

void Recordset::MoveNext()
{
    if (Eof()) {
        throw Error("The result has no current row: it is empty or already past its last row.");
    }
    ++m_current;
}

const FieldValue &Recordset::ValueAt(int index) const
{
    if (Eof()) {
        throw Error("The result has no current row: it is empty or already past its last row.");
    }
    if (index < 0 || index >= ColumnCount()) {
        throw Error("The result has no column " + std::to_string(index) + "; it has " +
                    std::to_string(ColumnCount()) + ".");
    }
    const std::vector<FieldValue> &row = m_rows[m_current];
    return row[static_cast<std::size_t>(index)];
}

int Recordset::ColumnCount() const
{
    return static_cast<int>(m_columns.size());
}

const std::string &Recordset::ColumnName(int index) const
{
    if (index < 0 || index >= ColumnCount()) {
        throw Error("The result has no column " + std::to_string(index) + "; it has " +
                    std::to_string(ColumnCount()) + ".");
    }
    return m_columns[static_cast<std::size_t>(index)];
}

}  // namespace ado
