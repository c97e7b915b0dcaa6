#include "ServerProvider.h"

#include "AsciiCase.h"
#include "Error.h"
#include "ServerDatabase.h"
#include "ServerText.h"
#include "SqliteMirror.h"

namespace ado {

bool ServerProvider::Claims(const std::string &text)
{
    return ServerText::NamesServer(text);
}

ServerProvider::ServerProvider(std::unique_ptr<ServerDatabase> server, std::string text,
                               IndexesFor indexesFor)
    : m_server(std::move(server)), m_text(std::move(text)), m_indexesFor(std::move(indexesFor))
{
}

ServerProvider::~ServerProvider() = default;

std::unique_ptr<ServerProvider> ServerProvider::Open(const std::string &connectionText,
                                                     const Request &request)
{
    if (!request.user.empty() || !request.password.empty()) {
        throw Error(
            "The database server is opened with the user of its connection text and the "
            "password from the PostgreSQL password file or environment; none may be given.");
    }
    auto server =
        std::make_unique<ServerDatabase>(ServerText::Parse(connectionText), request.neededTables);
    std::unique_ptr<ServerProvider> opened(
        new ServerProvider(std::move(server), connectionText, request.indexesFor));
    opened->Refresh(request.inRead);
    return opened;
}

const std::string &ServerProvider::Description() const
{
    return m_server->Description();
}

void ServerProvider::Refresh(bool inRead)
{
    if (inRead && !m_failure.empty()) {
        throw Error(m_failure);
    }
    try {
        m_server->Refresh(m_mirror, m_catalog, m_indexesFor);
    } catch (const Error &e) {
        if (inRead) {
            m_failure = e.Description();
        }
        throw;
    }
}

void ServerProvider::MirrorTable(const CatalogTable &table, bool /*inRead*/)
{
    throw Error("The database " + Description() + " has no table named " + table.name + ".");
}

void ServerProvider::StreamTable(const CatalogTable &table, bool inRead,
                                 const std::function<void(std::span<const StreamValue>)> &)
{
    MirrorTable(table, inRead);
}

std::string ServerProvider::RefusedTable(const std::string &table) const
{
    for (const ServerDatabase::RefusedTable &r : m_server->Refused()) {
        if (r.name == table) {
            return r.message;
        }
    }
    for (const ServerDatabase::RefusedTable &r : m_server->Refused()) {
        if (EqualsAsciiNoCase(r.name, table)) {
            return r.message;
        }
    }
    return {};
}

void ServerProvider::Interrupt()
{
    m_server->Interrupt();
}

std::uint64_t ServerProvider::RoundTrips() const
{
    return m_server->RoundTrips();
}

const std::string &ServerProvider::ServerName() const
{
    return m_server->ShortName();
}

std::string ServerProvider::FileFormat() const
{
    return "PostgreSQL server";
}

}  // namespace ado
