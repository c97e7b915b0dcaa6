#include "UserAction.h"

#include "LookupCache.h"
#include "ado/Connection.h"

namespace {
bool s_cacheEnabled = true;
UserAction::Cache *s_activeCache = nullptr;
const ado::Connection *s_activeConnection = nullptr;
}  // namespace

std::string UserAction::Cache::Key(const std::string &commandText,
                                   const std::vector<std::string> &parameters)
{
    std::string key = commandText;
    key += '\x1f';
    for (const std::string &parameter : parameters) {
        key += parameter;
        key += '\x1f';
    }
    return key;
}

Ident UserAction::Cache::Intern(const std::string &text)
{
    if (text.empty())
        return Ident();
    const auto found = m_interned.find(text);
    if (found != m_interned.end())
        return found->second;
    Ident ident(text);
    m_interned.emplace(std::string_view(ident.Text()), ident);
    return ident;
}

UserAction::UserAction(std::shared_ptr<ado::Connection> connection)
    : m_connection(std::move(connection))
{
    if (!m_connection)
        return;
    m_connection->BeginConsistentRead();
    m_previous = s_activeCache;
    m_previousConnection = s_activeConnection;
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
    s_activeCache = m_previous;
    s_activeConnection = m_previousConnection;
    m_ownCache.reset();
    m_connection->EndConsistentRead();
}

void UserAction::Check() const
{
    if (m_connection)
        m_connection->CheckConsistentRead();
}

void UserAction::SetCacheEnabled(bool enabled)
{
    s_cacheEnabled = enabled;
}

bool UserAction::CacheEnabled()
{
    return s_cacheEnabled;
}

UserAction::Cache *UserAction::ActiveCache(const ado::Connection *connection)
{
    return connection != nullptr && connection == s_activeConnection ? s_activeCache : nullptr;
}
