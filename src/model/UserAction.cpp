/*
 * Brackets the reads of an action between BeginConsistentRead and EndConsistentRead and keeps
 * lookup answers meanwhile. The active cache and its connection are file-wide pointers: the
 * constructor saves and replaces them, the destructor restores them, so nested actions must end in
 * reverse order. Within a cache, commands are told apart by the address of their text and
 * parameters by interned keys, so comparing pointers replaces comparing strings.
 */
#include "UserAction.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "LookupCache.h"
#include "ado/Connection.h"

namespace {
bool s_cacheEnabled = true;
std::atomic<UserAction::BulkReads> s_bulkReads{UserAction::BulkReads::AsNeeded};
UserAction::Cache *s_activeCache = nullptr;
const ado::Connection *s_activeConnection = nullptr;
// The empty text has no identifier of its own: it stands apart from "no parameter" by a key of
// its own.
const char kEmptyParameter = 0;
}  // namespace

UserAction::Cache::Cache() = default;

const void *UserAction::Cache::ParameterKey(const Ident &parameter)
{
    // The empty identifier is nobody's: it takes the empty text's key.
    return m_interned.Owns(parameter) ? parameter.Key() : ParameterKey(parameter.Text());
}

const void *UserAction::Cache::ParameterKey(const std::string &text)
{
    return text.empty() ? &kEmptyParameter : Intern(text).Key();
}

std::uint32_t UserAction::Cache::ParameterNumber(const Ident &parameter)
{
    return Own(parameter).Number();
}

std::uint32_t UserAction::Cache::ParameterNumber(const std::string &text)
{
    return text.empty() ? 0 : m_interned.FindOrAdd(text).Number();
}

// A null slot in textsByNumber means no answer is kept yet, and KeepCounted gives null for an
// empty text, so a known empty answer needs this pointer instead.
const char *UserAction::Cache::EmptyText()
{
    // A length of 0 in front, as TextArena::KeepCounted keeps a text.
    static const char empty[sizeof(std::uint32_t)] = {};
    return empty;
}

// The first text kept for a number stays; a later one is ignored. With no slots yet, number 5 and
// 9 interned texts, the list grows to max(6, 10, 0) = 10 slots, the new ones null.
const char *UserAction::Cache::KeepTextByNumber(Answers &answers, std::uint32_t number,
                                                std::string_view text)
{
    std::vector<const char *> &kept = answers.textsByNumber;
    if (number >= kept.size()) {
        // As many as the action has numbered, and room to grow: one growth for most answers.
        kept.resize(std::max<std::size_t>(
            {std::size_t(number) + 1, m_interned.Size() + 1, kept.size() * 3 / 2}));
    }
    if (kept[number] == nullptr) {
        const char *counted = answers.textBytes.KeepCounted(text);
        kept[number] = counted != nullptr ? counted : EmptyText();
    }
    return kept[number];
}

// A missing second parameter gives a null key, while an empty one gives the address of
// kEmptyParameter, so the two do not share an answer.
UserAction::Cache::Key UserAction::Cache::KeyOf(const Ident &first, const Ident *second)
{
    return Key{ParameterKey(first), second != nullptr ? ParameterKey(*second) : nullptr};
}

std::optional<UserAction::Cache::Key> UserAction::Cache::KeyOf(
    const std::vector<std::string> &parameters)
{
    if (parameters.size() > 2)
        return std::nullopt;
    Key key{nullptr, nullptr};
    if (!parameters.empty())
        key.first = ParameterKey(parameters[0]);
    if (parameters.size() > 1)
        key.second = ParameterKey(parameters[1]);
    return key;
}

// The command text must outlive the cache, since another string at a reused address would get its
// answers. Answers sit behind a unique_ptr, so a returned reference stays valid when commands are
// added, until Forget drops that command.
UserAction::Cache::Answers &UserAction::Cache::Of(const std::string &commandText)
{
    for (auto &[command, answers] : m_commands) {
        if (command == &commandText)
            return *answers;
    }
    m_commands.emplace_back(&commandText, std::make_unique<Answers>());
    return *m_commands.back().second;
}

void UserAction::Cache::Forget(const std::string &commandText)
{
    for (auto it = m_commands.begin(); it != m_commands.end(); ++it) {
        if (it->first == &commandText) {
            m_commands.erase(it);
            return;
        }
    }
}

Ident UserAction::Cache::Intern(const std::string &text)
{
    if (text.empty())
        return Ident();
    return m_interned.FindOrAdd(text);
}

// May return the argument itself, so the reference must not be kept beyond the argument's life.
const Ident &UserAction::Cache::Own(const Ident &ident)
{
    static const Ident none;
    if (m_interned.Owns(ident))
        return ident;
    return ident.Empty() ? none : m_interned.FindOrAdd(ident.Text());
}

UserAction::UserAction(std::shared_ptr<ado::Connection> connection)
    : m_connection(std::move(connection))
{
    if (!m_connection)
        return;
    m_connection->BeginConsistentRead();
    m_previous = s_activeCache;
    m_previousConnection = s_activeConnection;
    // An inner action on the same connection skips this and shares the outer cache. If the outer
    // one has released its cache, or runs without one, the inner action makes its own when caching
    // is enabled.
    if (s_activeConnection != m_connection.get() || s_activeCache == nullptr) {
        if (s_cacheEnabled)
            m_ownCache = std::make_unique<Cache>();
        s_activeCache = m_ownCache.get();
        s_activeConnection = m_connection.get();
    }
}

UserAction::~UserAction()
{
    if (!m_connection)
        return;
    // The outer pointers come back before the own cache is freed, so the active pointer does not
    // refer to a destroyed cache.
    s_activeCache = m_previous;
    s_activeConnection = m_previousConnection;
    m_ownCache.reset();
    m_connection->EndConsistentRead();
}

void UserAction::ReleaseCache()
{
    // An inner action that shares the outer cache has none of its own, so the outer answers stay
    // active.
    if (m_ownCache && s_activeCache == m_ownCache.get())
        s_activeCache = nullptr;
    m_ownCache.reset();
    // The rows kept for the action's bulk reads go with the answers made of them.
    if (m_connection && m_connection->State() == 1)
        m_connection->ReleaseKeptRows();
}

void UserAction::Check() const
{
    if (m_connection)
        m_connection->CheckConsistentRead();
}

// Takes effect when a later action would make a cache; one already active stays in use.
void UserAction::SetCacheEnabled(bool enabled)
{
    s_cacheEnabled = enabled;
}

void UserAction::SetBulkReadMode(BulkReads mode)
{
    s_bulkReads = mode;
}

UserAction::BulkReads UserAction::BulkReadMode()
{
    return s_bulkReads;
}

bool UserAction::CacheEnabled()
{
    return s_cacheEnabled;
}

// While an action on another connection is nested inside, lookups on the outer connection get
// nullptr here and go uncached until it ends.
UserAction::Cache *UserAction::ActiveCache(const ado::Connection *connection)
{
    return connection != nullptr && connection == s_activeConnection ? s_activeCache : nullptr;
}
