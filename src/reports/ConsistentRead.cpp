/*
 * Passes the calls on to the connection and shares its ownership, so it still exists when the
 * destructor ends the read.
 */
#include "ConsistentRead.h"

namespace reports {

ConsistentRead::ConsistentRead(std::shared_ptr<ado::Connection> connection)
    : m_connection(std::move(connection))
{
    m_connection->BeginConsistentRead();
}

ConsistentRead::~ConsistentRead()
{
    m_connection->EndConsistentRead();
}

void ConsistentRead::Check() const
{
    m_connection->CheckConsistentRead();
}

}  // namespace reports
