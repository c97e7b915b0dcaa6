#include "Provider.h"

#include "Error.h"
#include "FileProvider.h"
#include "ServerProvider.h"
#include "ServerText.h"

namespace ado {

bool Provider::NamesServer(const std::string &text)
{
    return ServerProvider::Claims(text);
}

std::unique_ptr<Provider> Provider::Open(const std::string &connectionText, const Request &request)
{
    // Each provider that claims texts of its own is asked first; the database file's provider
    // takes every other connection text, and names the providers there are when it knows none.
    if (ServerProvider::Claims(connectionText)) {
        return ServerProvider::Open(connectionText, request);
    }
    if (connectionText.find("://") != std::string::npos &&
        ServerText::LooksLikeConnectionText(connectionText)) {
        throw Error(
            "The address names no database this program opens: a database server's address "
            "starts with postgresql:// or postgres://.");
    }
    return FileProvider::Open(connectionText, request);
}

}  // namespace ado
