/*
 * Looks up columns by heading and turns single cells into text.
 */
#include "Report.h"

#include "ado/FieldValue.h"

namespace reports {

int Report::ColumnIndex(const std::string &columnName) const
{
    // Headings are compared exactly, and the first of two equal ones wins.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == columnName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string CellText(const Cell &cell)
{
    if (const double *number = std::get_if<double>(&cell)) {
        // A number for which ToText gives nothing comes out empty.
        return ado::FieldValue::FromDouble(*number).ToText().value_or(std::string());
    }
    if (const std::string *text = std::get_if<std::string>(&cell)) {
        return *text;
    }
    return {};
}

}  // namespace reports
