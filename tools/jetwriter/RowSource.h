#pragma once

#include <vector>

#include "Value.h"

namespace jet::detail {

/// A forward-only stream of a table's rows.
class RowSource
{
public:
    virtual ~RowSource() = default;

    /// Fills row with the next row's values, one per column, and returns true; returns false at
    /// the end. Throws WriteError when the source cannot be read.
    virtual bool next(std::vector<Value> &row) = 0;
};

}  // namespace jet::detail
