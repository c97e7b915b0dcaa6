#pragma once

#include <cstdint>
#include <string>

namespace ado {
class Connection;
}

namespace reports {

/// When a report's PlanCache stops looking up one table key by key and reads it whole instead
/// (see StructureReader's ReadAll members): once the lookups by key have covered an eighth as
/// many rows as the table has (each lookup counted with the rows it found, at least one), and
/// at least 2,048, the rule by which a user action reads a lookup's answers in bulk. Reading a
/// table whole costs about as much as looking up a quarter of its rows one by one, so a walk
/// that has looked up an eighth is likely to go on and pays little for the read if it does
/// not; a small product in a large file is looked up key by key, exactly as before. A walk
/// that knows beforehand how many keys it will look up (Expect) decides at the first lookup.
/// UserAction::BulkReadMode switches it as it switches the action's bulk reads: Always reads a
/// table whole at its first lookup, Never never (for tests and benchmarks). A table that the
/// connection reads whole anyway (ado::Connection::ReadsWhole: read straight from the file
/// without its working copy, or kept as it is mirrored) is read whole at its first lookup.
///
/// One table, one thread; nothing here reads the table itself.
class WholeTableRead
{
public:
    /// For `table`, named as in a query.
    explicit WholeTableRead(std::string table);

    /// Before a lookup by key: true when the table is to be read whole now. Counts the table's
    /// rows (ado::Connection::CountRows, which builds no index) when the lookups have covered
    /// enough; a table that cannot be counted is looked up key by key for good.
    bool Due(ado::Connection *connection);
    /// After a lookup by key that found `rows` rows.
    void Covered(std::uint64_t rows);
    /// The walk about to begin is to look up about `keys` keys of the table: at its first
    /// lookup the table is read whole when it has at most eight times as many rows (the share
    /// above, known beforehand), so that a large walk looks up nothing by key and builds none
    /// of the table's lookup indexes. Otherwise (and for fewer keys than an eighth of the first
    /// try's rows: 256, which count nothing) the lookups go on as above.
    void Expect(std::uint64_t keys);

    /// The whole read succeeded: every answer is in what it gave.
    void SetRead() { m_state = State::Read; }
    /// The whole read failed: the lookups stay by key for good.
    void SetFailed() { m_state = State::ByKeyOnly; }
    bool Read() const { return m_state == State::Read; }

    const std::string &Table() const { return m_table; }

    /// The rows the lookups by key cover before the table is first counted (default 2,048),
    /// for reads that begin after the call; for tests, which then see a small walk go over to
    /// whole tables on its way.
    static void SetFirstTry(std::uint64_t rows);
    static std::uint64_t FirstTry();

private:
    enum class State { ByKey, Read, ByKeyOnly };

    std::string m_table;
    State m_state = State::ByKey;
    std::uint64_t m_covered = 0;
    std::uint64_t m_firstTry;
    std::uint64_t m_nextTry;
    std::uint64_t m_expected = 0;
    bool m_expectationTried = false;
};

}  // namespace reports
