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
        char *error = nullptr;
        const Options options(PQconninfoParse(text.c_str(), &error));
        if (!options) {
            std::string why = error ? error : "out of memory";
            PQfreemem(error);
            while (!why.empty() && (why.back() == '\n' || why.back() == '.')) {
                why.pop_back();
            }
            // libpq's message may quote the text; a password in it must not reach the user.
            if (why.find(text) != std::string::npos) {
                why = "malformed";
            }
            throw Error("The PostgreSQL address cannot be used: " + why + ".");
        }
        for (const PQconninfoOption *o = options.get(); o->keyword; ++o) {
            if (!o->val) {
                continue;
            }
            if (std::string(o->keyword) == "password") {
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
            if (key == "password") {
                throw Error(std::string("The connection text holds a password") + PasswordAdvice);
            }
            if (known.count(key) == 0) {
                throw Error("The connection text sets \"" + key +
                            "\", which is not a PostgreSQL connection keyword.");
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
