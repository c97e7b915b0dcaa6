#include "WholeTableRead.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>

#include "ado/Connection.h"
#include "model/UserAction.h"

namespace reports {

namespace {

// As the action's bulk reads (Lookup.cpp): never for a few keys, then at an eighth of the rows.
constexpr std::uint64_t kFirstTry = 2048;
constexpr std::uint64_t kRowsPerCovered = 8;

std::atomic<std::uint64_t> gFirstTry{kFirstTry};

}  // namespace

WholeTableRead::WholeTableRead(std::string table)
    : m_table(std::move(table)), m_nextTry(gFirstTry.load())
{
}

void WholeTableRead::SetFirstTry(std::uint64_t rows)
{
    gFirstTry = rows;
}

std::uint64_t WholeTableRead::FirstTry()
{
    return gFirstTry.load();
}

bool WholeTableRead::Due(ado::Connection *connection)
{
    if (m_state != State::ByKey || connection == nullptr) {
        return false;
    }
    switch (UserAction::BulkReadMode()) {
        case UserAction::BulkReads::Never:
            return false;
        case UserAction::BulkReads::Always:
            return true;
        case UserAction::BulkReads::AsNeeded:
            break;
    }
    if (m_covered < m_nextTry) {
        return false;
    }
    std::uint64_t rows = 0;
    try {
        rows = connection->CountRows(m_table);
    } catch (const std::exception &) {
        // A missing table (or one that cannot be read, which the consistent read reports):
        // the lookups by key answer as they always did.
        m_state = State::ByKeyOnly;
        return false;
    }
    if (rows > kRowsPerCovered * m_covered) {
        m_nextTry = (rows + kRowsPerCovered - 1) / kRowsPerCovered;
        return false;
    }
    return true;
}

void WholeTableRead::Covered(std::uint64_t rows)
{
    m_covered += std::max<std::uint64_t>(rows, 1);
}

}  // namespace reports
