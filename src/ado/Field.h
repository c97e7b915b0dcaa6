#pragma once

#include <string>

#include "FieldValue.h"

namespace ado {

class Recordset;

/// One column of a Recordset; reads the value of the Recordset's current row.
class Field
{
public:
    Field(const Recordset *owner, int index) : m_owner(owner), m_index(index) {}

    const std::string &Name() const;
    /// The column's value in the current row. Throws Error when the result has no current row.
    FieldValue Value() const;

private:
    const Recordset *m_owner;
    int m_index;
};

}  // namespace ado
