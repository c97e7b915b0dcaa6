#pragma once

#include <memory>

#include "ado/Connection.h"

namespace reports {

/// One consistent read of the connection for the lifetime of the object (Begin at creation,
/// End at destruction, also when the report throws).
class ConsistentRead
{
public:
    explicit ConsistentRead(std::shared_ptr<ado::Connection> connection);
    ~ConsistentRead();
    ConsistentRead(const ConsistentRead &) = delete;
    ConsistentRead &operator=(const ConsistentRead &) = delete;

    /// Throws ado::Error with the description of the first failure to read the database file
    /// within this read, so that a report built on lookups that fell back to defaults fails
    /// instead of being silently wrong.
    void Check() const;

private:
    std::shared_ptr<ado::Connection> m_connection;
};

}  // namespace reports
