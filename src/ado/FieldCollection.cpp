#include "FieldCollection.h"

#include "Error.h"
#include "Recordset.h"

namespace ado {

int FieldCollection::Count() const
{
    return m_owner->ColumnCount();
}

Field FieldCollection::Item(std::int16_t index) const
{
    if (index < 0 || index >= Count()) {
        throw Error("The result has no column " + std::to_string(index) + "; it has " +
                    std::to_string(Count()) + ".");
    }
    return Field(m_owner, index);
}

std::vector<Field> FieldCollection::All() const
{
    std::vector<Field> all;
    all.reserve(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i) {
        all.emplace_back(m_owner, i);
    }
    return all;
}

}  // namespace ado
