#include "CopyRowParser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace ado {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

/// Appends the unescaped form of a COPY text field.
void Unescape(const char *p, std::size_t n, std::string &out)
{
    for (std::size_t i = 0; i < n; ++i) {
        const char c = p[i];
        if (c != '\\' || i + 1 == n) {
            out += c;
            continue;
        }
        const char e = p[++i];
        switch (e) {
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'v':
                out += '\v';
                break;
            case 'x': {
                int v = 0;
                int digits = 0;
                while (digits < 2 && i + 1 < n && HexDigit(p[i + 1]) >= 0) {
                    v = v * 16 + HexDigit(p[++i]);
                    ++digits;
                }
                out += digits ? static_cast<char>(v) : 'x';
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    int v = e - '0';
                    for (int digits = 1;
                         digits < 3 && i + 1 < n && p[i + 1] >= '0' && p[i + 1] <= '7'; ++digits) {
                        v = v * 8 + (p[++i] - '0');
                    }
                    out += static_cast<char>(v & 0xFF);
                } else {
                    out += e;
                }
        }
    }
}

bool ParseInteger(const std::string &text, long long low, long long high, std::int64_t &out)
{
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char *end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) {
        return false;
    }
    out = v;
    return true;
}

bool ParseDouble(const std::string &text, double &out)
{
    if (text == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (text == "Infinity" || text == "-Infinity") {
        out = text[0] == '-' ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) {
        return false;
    }
    char *end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

}  // namespace

CopyRowParser::CopyRowParser(std::vector<Kind> kinds)
    : m_kinds(std::move(kinds)), m_values(m_kinds.size()), m_textEnds(m_kinds.size())
{
}

bool CopyRowParser::Field(std::size_t column, const char *p, std::size_t n, std::size_t &textStart)
{
    StreamValue &v = m_values[column];
    v = StreamValue{};
    if (n == 2 && p[0] == '\\' && p[1] == 'N') {
        return true;
    }
    const Kind kind = m_kinds[column];
    if (kind == Kind::Ignored) {
        return true;
    }
    const std::size_t start = m_text.size();
    Unescape(p, n, m_text);
    textStart = start;
    m_textEnds[column] = m_text.size();
    if (kind == Kind::Text) {
        v.tag = stream::ValueTag::Text;
        return true;
    }
    const std::string field = m_text.substr(start);  // a number: short, no allocation
    switch (kind) {
        case Kind::Int16:
            v.tag = stream::ValueTag::Int16;
            return ParseInteger(field, -32768, 32767, v.integer);
        case Kind::Int32:
            v.tag = stream::ValueTag::Int32;
            return ParseInteger(field, std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max(), v.integer);
        case Kind::Int64:
            v.tag = stream::ValueTag::Int64;
            return ParseInteger(field, std::numeric_limits<std::int64_t>::min(),
                                std::numeric_limits<std::int64_t>::max(), v.integer);
        case Kind::Double:
            v.tag = stream::ValueTag::Double;
            return ParseDouble(field, v.real);
        case Kind::Bool:
            v.tag = stream::ValueTag::Int16;
            v.integer = field == "t" ? -1 : 0;
            return field == "t" || field == "f";
        case Kind::Text:
        case Kind::Ignored:
            break;
    }
    return true;
}

bool CopyRowParser::Parse(const char *row, std::size_t size)
{
    m_text.clear();
    m_error.clear();
    if (size > 0 && row[size - 1] == '\n') {
        --size;
    }
    std::vector<std::size_t> &textStarts = m_textStarts;
    textStarts.assign(m_kinds.size(), std::string::npos);
    std::size_t column = 0;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && row[i] != '\t') {
            continue;
        }
        if (column >= m_kinds.size()) {
            m_error = "a row has more than " + std::to_string(m_kinds.size()) + " values";
            return false;
        }
        if (!Field(column, row + begin, i - begin, textStarts[column])) {
            m_error = "a value of column " + std::to_string(column + 1) + " does not fit its type";
            return false;
        }
        ++column;
        begin = i + 1;
    }
    if (column != m_kinds.size()) {
        m_error = "a row has " + std::to_string(column) + " values instead of " +
                  std::to_string(m_kinds.size());
        return false;
    }
    // Only now are the texts at their final place.
    for (std::size_t c = 0; c < m_kinds.size(); ++c) {
        if (m_values[c].tag == stream::ValueTag::Text && textStarts[c] != std::string::npos) {
            m_values[c].text =
                std::string_view(m_text).substr(textStarts[c], m_textEnds[c] - textStarts[c]);
        }
    }
    return true;
}

}  // namespace ado
