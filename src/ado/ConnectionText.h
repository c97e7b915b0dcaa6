#pragma once

#include <map>
#include <optional>
#include <string>

namespace ado {

/// A parsed connection text: "Key=Value;" pairs.
///
/// Keys are compared without regard to ASCII case and stored lower-cased; blanks around keys
/// and values are ignored; a value may be quoted with " or ', a doubled quote standing for
/// one quote character inside; empty pairs (";;", a trailing ";") are skipped; of duplicate keys
/// the last one wins. A pure function of its input, safe on any bytes.
class ConnectionText
{
public:
    /// Parses `text`. On failure the result holds no pairs and Error() describes the fault
    /// (a pair without "=", an empty key, an unterminated quote, text after a closing quote).
    static ConnectionText Parse(const std::string &text);

    bool Ok() const { return m_error.empty(); }
    const std::string &ErrorText() const { return m_error; }

    /// The value of `key` (any case), or std::nullopt when the text does not set it.
    std::optional<std::string> Value(const std::string &key) const;

    const std::map<std::string, std::string> &Pairs() const { return m_pairs; }

    /// `key` in quotes as a message names it, or "a key" when it is no plain key (anything but
    /// ASCII letters, digits, blanks, "_", ":", "-" and ".", or longer than 40 bytes): such a text
    /// may be a path or an address that holds a secret, and is never repeated.
    static std::string KeyForMessage(const std::string &key);

private:
    std::map<std::string, std::string> m_pairs;
    std::string m_error;
};

}  // namespace ado
