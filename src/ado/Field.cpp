#include "Field.h"

#include "Recordset.h"

namespace ado {

const std::string &Field::Name() const
{
    return m_owner->ColumnName(m_index);
}

FieldValue Field::Value() const
{
    return m_owner->ValueAt(m_index);
}

}  // namespace ado
