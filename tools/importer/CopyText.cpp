/*
 * Turns one stream value into one COPY field, chosen by its tag and appended to the caller's
 * buffer; ServerImport::Run adds the tabs between fields and the newline after each row.
 */
#include "importer/CopyText.h"

#include <cmath>
#include <cstdio>

namespace importer {

bool AppendCopyValue(const ado::StreamValue &value, std::string &out)
{
    switch (value.tag) {
        case ado::stream::ValueTag::Null:
            out += "\\N";
            return true;
        case ado::stream::ValueTag::Int16:
        case ado::stream::ValueTag::Int32:
        case ado::stream::ValueTag::Int64:
            out += std::to_string(value.integer);
            return true;
        case ado::stream::ValueTag::Double: {
            if (std::isnan(value.real)) {
                out += "NaN";
            } else if (std::isinf(value.real)) {
                out += value.real < 0 ? "-Infinity" : "Infinity";
            } else {
                char buf[40];
                // At most 24 characters plus the terminator, as in -1.7976931348623157e+308, so
                // the buffer never cuts a number short; 0.1 becomes 0.10000000000000001.
                std::snprintf(buf, sizeof buf, "%.17g", value.real);
                out += buf;
            }
            return true;
        }
        case ado::stream::ValueTag::Text:
            // Tested before anything is appended, so a refused text leaves the buffer as it was.
            if (value.text.find('\0') != std::string_view::npos) {
                return false;
            }
            for (const char c : value.text) {
                switch (c) {
                    // Doubled so that a text of backslash and N is not read back as the Null
                    // marker.
                    case '\\':
                        out += "\\\\";
                        break;
                    case '\t':
                        out += "\\t";
                        break;
                    case '\n':
                        out += "\\n";
                        break;
                    case '\r':
                        out += "\\r";
                        break;
                    default:
                        out += c;
                }
            }
            return true;
    }
    return true;
}

}  // namespace importer
