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
    : m_table(std::move(table)), m_firstTry(gFirstTry.load()), m_nextTry(m_firstTry)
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
    // A table the connection reads straight from the file, without its working copy, costs
    // one pass over the file at most: any lookup by key (or the count) would copy it whole.
    if (connection->ReadsWhole(m_table)) {
        return true;
    }
    // A walk of fewer keys than the first try covers is looked up by key without a count.
    const bool expected = m_expected * kRowsPerCovered >= m_firstTry && !m_expectationTried;
    if (!expected && m_covered < m_nextTry) {
        return false;
    }
    m_expectationTried = m_expectationTried || expected;
    std::uint64_t rows = 0;
    try {
        rows = connection->CountRows(m_table);
    } catch (const std::exception &) {
        // A missing table (or one that cannot be read, which the consistent read reports):
        // the lookups by key answer as they always did.
        m_state = State::ByKeyOnly;
        return false;
    }
    if (rows <= kRowsPerCovered * std::max(m_covered, expected ? m_expected : 0)) {
        return true;
    }
    if (!expected || m_covered >= m_nextTry) {
        m_nextTry = std::max(m_nextTry, (rows + kRowsPerCovered - 1) / kRowsPerCovered);
    }
    return false;
}

void WholeTableRead::Expect(std::uint64_t keys)
{
    m_expected = std::max(m_expected, keys);
}

void WholeTableRead::Covered(std::uint64_t rows)
{
    m_covered += std::max<std::uint64_t>(rows, 1);
}

}  // namespace reports
