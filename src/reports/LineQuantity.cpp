/*
 * Turns a stored field into a countable number or a problem text, not both, so callers can add up
 * Counted() unchecked.
 */
#include "LineQuantity.h"
#include "ado/Translatable.h"

#include <cmath>

namespace reports {

LineQuantity LineQuantity::From(const ado::FieldValue &stored)
{
    LineQuantity quantity;
    if (stored.IsNull() || stored.IsEmpty()) {
        quantity.problem = VANTOREL_TEXT("Reports", "Null quantity");
        return quantity;
    }
    const std::optional<double> number = stored.ToDouble();
    // Infinity and NaN are refused too, since one of them would spoil each total it entered.
    if (!number || !std::isfinite(*number)) {
        quantity.problem =
            "quantity \"" + stored.ToText().value_or(std::string()) + "\" is not a number";
        return quantity;
    }
    quantity.value = number;
    return quantity;
}

}  // namespace reports
