#pragma once

#include <string_view>

namespace reports {

/// One cell as the writers' row-source forms take it (ReportFormats): what it holds and its
/// text as CellText writes it.
struct HeldCell
{
    enum class Kind : unsigned char { None, Number, Text };
    Kind kind = Kind::None;
    std::string_view text;
};

}  // namespace reports
