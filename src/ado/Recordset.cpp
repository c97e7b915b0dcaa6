/*
 * Holds a query result as one flat array, row after row, with a position that only moves forward.
 * Both constructors bring the values to exactly columns times rows, and ValueAt relies on that
 * when it computes an index. Reading starts at the first row; callers test Eof, read, then call
 * MoveNext.
 */
#include "Recordset.h"

#include "Error.h"

namespace ado {

// The row count is kept by itself, since a result without columns has no values to count yet may
// have rows.
Recordset::Recordset(std::vector<std::string> columnNames,
                     std::vector<std::vector<FieldValue>> rows)
    : m_columns(std::make_shared<const std::vector<std::string>>(std::move(columnNames))),
      m_rowCount(rows.size()),
      m_fields(this)
{
    const std::size_t width = m_columns->size();
    m_values.reserve(width * rows.size());
    for (std::vector<FieldValue> &row : rows) {
        row.resize(width);  // a short row reads as Empty, a long one is cut to the columns
        for (FieldValue &value : row) {
            m_values.push_back(std::move(value));
        }
    }
}

Recordset::Recordset(std::shared_ptr<const std::vector<std::string>> columnNames,
                     std::vector<FieldValue> values, std::size_t rowCount)
    : m_columns(std::move(columnNames)),
      m_values(std::move(values)),
      m_rowCount(rowCount),
      m_fields(this)
{
    if (!m_columns) {
        m_columns = std::make_shared<const std::vector<std::string>>();
    }
    // Makes the size match: with 2 columns and 3 rows, 5 values gain a default one and 7 lose the
    // last.
    if (m_values.size() != m_columns->size() * m_rowCount) {
        m_values.resize(m_columns->size() * m_rowCount);
    }
}

bool Recordset::Eof() const
{
    return m_current >= m_rowCount;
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
    // From the last row this reaches m_rowCount, which Eof reports; the next call throws.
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
    // With 3 columns, column 1 of row 2 (both counted from 0) is at 2 * 3 + 1 = 7.
    return m_values[m_current * m_columns->size() + static_cast<std::size_t>(index)];
}

int Recordset::ColumnCount() const
{
    return static_cast<int>(m_columns->size());
}

const std::string &Recordset::ColumnName(int index) const
{
    if (index < 0 || index >= ColumnCount()) {
        throw Error("The result has no column " + std::to_string(index) + "; it has " +
                    std::to_string(ColumnCount()) + ".");
    }
    return (*m_columns)[static_cast<std::size_t>(index)];
}

}  // namespace ado
