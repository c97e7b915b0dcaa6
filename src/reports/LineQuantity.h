#pragma once

#include <optional>
#include <string>

#include "ado/FieldValue.h"

namespace reports {

/// A quantity as a report counts it: a number, or what it could not count and why.
struct LineQuantity
{
    /// The number; std::nullopt for a Null or a value that is not a number (counted as 0).
    std::optional<double> value;
    /// "Null quantity", "quantity "x" is not a number", or empty when `value` holds a number.
    std::string problem;

    /// A stored value: a number, a text holding a number (C locale), or a problem.
    static LineQuantity From(const ado::FieldValue &stored);
    double Counted() const { return value.value_or(0.0); }

    /// The report's note when some quantity was counted as 0, one text for every report.
    static std::string CountedAsZeroNote()
    {
        return "Quantities that are Null or not a number were counted as 0; the Note column "
               "says where.";
    }
};

}  // namespace reports
