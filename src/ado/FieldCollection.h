#pragma once

#include <cstdint>
#include <vector>

#include "Field.h"

namespace ado {

class Recordset;

/// The columns of a Recordset, by position and in select order.
class FieldCollection
{
public:
    explicit FieldCollection(const Recordset *owner) : m_owner(owner) {}

    int Count() const;
    /// The column at `index` (0 is the first selected column). Throws Error when out of range.
    Field Item(std::int16_t index) const;

    std::vector<Field> All() const;  // for range-for over the columns in select order

private:
    const Recordset *m_owner;
};

}  // namespace ado
