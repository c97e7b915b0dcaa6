#include "ServerText.h"

#include <libpq-fe.h>

#include <memory>
#include <set>

#include "ConnectionText.h"
#include "Error.h"

namespace ado {

namespace {

constexpr const char *PasswordAdvice =
    "; give it in the PostgreSQL password file (PGPASSFILE or ~/.pgpass), a service file or the "
    "environment instead.";

bool StartsWithNoCase(const std::string &text, const std::string &prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool IsUri(const std::string &text)
{
    return StartsWithNoCase(text, "postgresql://") || StartsWithNoCase(text, "postgres://");
}

/// The keywords whose values are secrets: refused in any text, never passed on.
bool IsPasswordKeyword(const std::string &keyword)
{
    return keyword == "password" || keyword == "sslpassword";
}

/// Whether the URI's user information (before the last "@" of the part after "://", which
/// ends at the first "/", "?" or "#") holds a password ("user:password@"). Looked at before
/// libpq parses the URI, so that a password it cannot decode is not quoted by its message.
bool UriHoldsPassword(const std::string &uri)
{
    const std::size_t start = uri.find("://");
    if (start == std::string::npos) {
        return false;
    }
    const std::size_t end = uri.find_first_of("/?#", start + 3);
    const std::string authority =
        uri.substr(start + 3, end == std::string::npos ? end : end - start - 3);
    const std::size_t at = authority.rfind('@');
    return at != std::string::npos && authority.substr(0, at).find(':') != std::string::npos;
}

/// libpq's reason without what it quotes of the text (a part of it may be a secret).
std::string WithoutQuotedText(std::string why)
{
    if (const std::size_t quote = why.find('"'); quote != std::string::npos) {
        why.erase(quote);
    }
    while (!why.empty() &&
           (why.back() == '\n' || why.back() == '.' || why.back() == ' ' || why.back() == ':')) {
        why.pop_back();
    }
    return why.empty() ? "malformed" : why;
}

bool IsPostgreSqlProvider(const std::string &provider)
{
    return provider.size() == 10 && StartsWithNoCase(provider, "postgresql");
}

struct OptionsDeleter
{
    void operator()(PQconninfoOption *o) const { PQconninfoFree(o); }
};
using Options = std::unique_ptr<PQconninfoOption, OptionsDeleter>;

/// libpq's connection keywords.
std::set<std::string> KnownKeywords()
{
    std::set<std::string> known;
    const Options defaults(PQconndefaults());
    for (const PQconninfoOption *o = defaults.get(); o && o->keyword; ++o) {
        known.insert(o->keyword);
    }
    return known;
}

}  // namespace

bool ServerText::NamesServer(const std::string &text)
{
    if (IsUri(text)) {
        return true;
    }
    const ConnectionText parsed = ConnectionText::Parse(text);
    const std::optional<std::string> provider = parsed.Value("Provider");
    return parsed.Ok() && provider && IsPostgreSqlProvider(*provider);
}

bool ServerText::HoldsPassword(const std::string &text)
{
    if (!IsUri(text) && text.find("://") != std::string::npos) {
        // An address of another scheme: its user information, or any word naming a password.
        std::string lower = text;
        for (char &c : lower) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return UriHoldsPassword(text) || lower.find("password") != std::string::npos;
    }
    if (IsUri(text)) {
        if (UriHoldsPassword(text)) {
            return true;
        }
        char *error = nullptr;
        const Options options(PQconninfoParse(text.c_str(), &error));
        PQfreemem(error);
        for (const PQconninfoOption *o = options.get(); o && o->keyword; ++o) {
            if (o->val && IsPasswordKeyword(o->keyword)) {
                return true;
            }
        }
        return false;
    }
    const ConnectionText parsed = ConnectionText::Parse(text);
    for (const auto &[key, value] : parsed.Pairs()) {
        if (IsPasswordKeyword(key) || key == "pwd" || key.find("password") != std::string::npos) {
            return true;
        }
    }
    // libpq's "key=value key=value" form, or a text that does not parse: any "password =".
    std::string lower = text;
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    for (std::size_t at = lower.find("password"); at != std::string::npos;
         at = lower.find("password", at + 1)) {
        std::size_t i = at + 8;
        while (i < lower.size() && (lower[i] == ' ' || lower[i] == '\t')) {
            ++i;
        }
        if (i < lower.size() && lower[i] == '=') {
            return true;
        }
    }
    return false;
}

bool ServerText::LooksLikeConnectionText(const std::string &text)
{
    // "scheme://": an address, whatever its scheme.
    const std::size_t scheme = text.find("://");
    if (scheme != std::string::npos && scheme > 0) {
        bool letters = true;
        for (std::size_t i = 0; i < scheme; ++i) {
            const char c = text[i];
            letters = letters && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                  (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.');
        }
        if (letters) {
            return true;
        }
    }
    const ConnectionText parsed = ConnectionText::Parse(text);
    if (!parsed.Ok() || parsed.Pairs().empty()) {
        return false;
    }
    for (const auto &[key, value] : parsed.Pairs()) {
        for (const char c : key) {
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
                  c == ':' || c == '-')) {
                return false;  // a path's "folder/name=..." is no key
            }
        }
    }
    const std::set<std::string> known = KnownKeywords();
    return text.find(';') != std::string::npos || parsed.Value("provider") ||
           known.count(parsed.Pairs().begin()->first) > 0 || HoldsPassword(text);
}

std::string ServerText::MessageLine(const char *message)
{
    std::string out;
    for (const char *p = message ? message : ""; *p; ++p) {
        if (*p == '\n' || *p == '\t' || *p == '\r') {
            if (!out.empty() && out.back() != ' ') {
                out += ' ';
            }
        } else {
            out += *p;
        }
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '.')) {
        out.pop_back();
    }
    return out.empty() ? "no reason given" : out;
}

void ServerText::Add(const std::string &keyword, const std::string &value)
{
    m_keywords.push_back(keyword);
    m_values.push_back(value);
}

ServerText ServerText::Parse(const std::string &text)
{
    ServerText result;
    if (IsUri(text)) {
        if (UriHoldsPassword(text)) {
            throw Error(std::string("The PostgreSQL address holds a password") + PasswordAdvice);
        }
        char *error = nullptr;
        const Options options(PQconninfoParse(text.c_str(), &error));
        if (!options) {
            const std::string why = WithoutQuotedText(error ? error : "out of memory");
            PQfreemem(error);
            throw Error("The PostgreSQL address cannot be used: " + why + ".");
        }
        for (const PQconninfoOption *o = options.get(); o->keyword; ++o) {
            if (!o->val) {
                continue;
            }
            if (IsPasswordKeyword(o->keyword)) {
                throw Error(std::string("The PostgreSQL address holds a password") +
                            PasswordAdvice);
            }
            result.Add(o->keyword, o->val);
        }
    } else {
        const ConnectionText parsed = ConnectionText::Parse(text);
        if (!parsed.Ok()) {
            throw Error(parsed.ErrorText());
        }
        const std::set<std::string> known = KnownKeywords();
        for (const auto &[key, value] : parsed.Pairs()) {
            if (key == "provider") {
                continue;
            }
            if (IsPasswordKeyword(key)) {
                throw Error(std::string("The connection text holds a password") + PasswordAdvice);
            }
            if (known.count(key) == 0) {
                throw Error("The connection text sets " + ConnectionText::KeyForMessage(key) +
                            ", which is not a PostgreSQL connection keyword.");
            }
            result.Add(key, value);
        }
    }
    result.m_description = "PostgreSQL server";
    bool any = false;
    for (const char *shown : {"service", "host", "hostaddr", "port", "dbname", "user"}) {
        for (std::size_t i = 0; i < result.m_keywords.size(); ++i) {
            if (result.m_keywords[i] == shown) {
                result.m_description += std::string(" ") + shown + "=" + result.m_values[i];
                any = true;
            }
        }
    }
    if (!any) {
        result.m_description += " (libpq defaults)";
    }
    result.m_shortName = "PostgreSQL server";
    bool named = false;
    for (const char *shown : {"dbname", "host", "hostaddr", "service"}) {
        for (std::size_t i = 0; i < result.m_keywords.size() && !named; ++i) {
            if (result.m_keywords[i] == shown && !result.m_values[i].empty()) {
                result.m_shortName = result.m_values[i];
                named = true;
            }
        }
    }
    return result;
}

}  // namespace ado
