/*
 * Splits a connection text into key and value pairs in one scan, with an index that only moves
 * forward. Parse folds each key through Trim and LowerAscii before storing it, and Value folds the
 * requested key the same way, so the two must stay in step for lookups to match. The first fault
 * ends the scan and drops the pairs gathered so far, so a caller gets no half-read text. Error
 * texts name a key through KeyForMessage and do not quote a value.
 */
#include "ConnectionText.h"

#include <cstddef>

namespace ado {

namespace {

// A fixed set of four characters keeps the result independent of the locale, and bytes above 127
// need no cast as they would for std::isspace.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trim(const std::string &s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsBlank(s[b])) {
        ++b;
    }
    while (e > b && IsBlank(s[e - 1])) {
        --e;
    }
    return s.substr(b, e - b);
}

std::string LowerAscii(std::string s)
{
    for (char &c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return s;
}

}  // namespace

ConnectionText ConnectionText::Parse(const std::string &text)
{
    ConnectionText result;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // Key: up to '=' or ';'.
        const std::size_t keyStart = i;
        while (i < n && text[i] != '=' && text[i] != ';') {
            ++i;
        }
        const std::string key = LowerAscii(Trim(text.substr(keyStart, i - keyStart)));
        // No '=' came before the ';' or the end. "a=1; ;b=2" skips the blank middle pair, while
        // "a=1;b" fails and names "b". After trailing blanks the increment below takes i to n + 1,
        // which still ends the loop.
        if (i >= n || text[i] == ';') {
            if (!key.empty()) {
                result.m_pairs.clear();
                result.m_error =
                    "The connection text has " + KeyForMessage(key) + " without a value.";
                return result;
            }
            ++i;  // an empty pair
            continue;
        }
        if (key.empty()) {
            result.m_pairs.clear();
            result.m_error = "The connection text has a value without a key.";
            return result;
        }
        ++i;  // '='
        while (i < n && IsBlank(text[i])) {
            ++i;
        }
        std::string value;
        if (i < n && (text[i] == '"' || text[i] == '\'')) {
            const char quote = text[i++];
            bool closed = false;
            while (i < n) {
                if (text[i] == quote) {
                    // Must be tested before the quote is taken as closing: 'it''s' yields it's.
                    // The bound check covers a quote that is the last byte.
                    if (i + 1 < n && text[i + 1] == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed) {
                result.m_pairs.clear();
                result.m_error = "The connection text has an unterminated quote in the value of " +
                                 KeyForMessage(key) + ".";
                return result;
            }
            while (i < n && IsBlank(text[i])) {
                ++i;
            }
            if (i < n && text[i] != ';') {
                result.m_pairs.clear();
                result.m_error = "The connection text has characters after the quoted value of " +
                                 KeyForMessage(key) + ".";
                return result;
            }
        } else {
            // Only ';' ends an unquoted value, so "k=a=b" stores "a=b", and a quote after the
            // first character is kept literally.
            const std::size_t valueStart = i;
            while (i < n && text[i] != ';') {
                ++i;
            }
            value = Trim(text.substr(valueStart, i - valueStart));
        }
        // Assignment, unlike insert, lets a later duplicate replace the earlier value. "k=;"
        // stores an empty string, which Value returns as present rather than as std::nullopt.
        result.m_pairs[key] = std::move(value);
        if (i < n) {
            ++i;  // ';'
        }
    }
    return result;
}

std::string ConnectionText::KeyForMessage(const std::string &key)
{
    bool plain = !key.empty() && key.size() <= 40;
    for (const char c : key) {
        plain =
            plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == ' ' || c == '_' || c == ':' || c == '-' || c == '.');
    }
    return plain ? "\"" + key + "\"" : std::string("a key");
}

std::optional<std::string> ConnectionText::Value(const std::string &key) const
{
    const auto it = m_pairs.find(LowerAscii(Trim(key)));
    if (it == m_pairs.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace ado
