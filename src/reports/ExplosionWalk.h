#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "PlanCache.h"
#include "ReportOptions.h"

namespace reports {

/// The walk of the explosion (see Explode) over the parts a PlanCache interns: the rows in
/// their order with their own notes, given one by one to a Visitor, each part's lines,
/// operations, description and stock read once from the cache however often the part occurs.
/// Walking again gives the same rows without reading again.
class ExplosionWalk
{
public:
    /// One row of the explosion as the walk makes it.
    struct Node
    {
        int level = 0;
        /// The part of a part row, or the part whose operation this is.
        PartRef part = 0;
        /// The line that reaches the part; nullptr for the top and for operations.
        const PartLine *line = nullptr;
        /// The operation of an operation row; nullptr for a part row.
        const Operation *operation = nullptr;
        /// A part row's extended quantity.
        double extended = 0;
        /// A part row's kind: it has lines, or operations when they are walked.
        bool manufactured = false;
        /// The row's notes as the Note column shows them ("a; b"), empty for none.
        std::string_view note;
    };

    /// Where the rows go.
    class Visitor
    {
    public:
        virtual ~Visitor() = default;
        /// The next row, numbered from 0 in the order given.
        virtual void Row(const Node &node) = 0;
        /// Appends `note` to the Note column of row `index`, given before (the load limit,
        /// reached below that row's part).
        virtual void Note(std::size_t index, const std::string &note) = 0;
    };

    /// A walk of the explosion of `top` with `options` (levels, operations, units, progress),
    /// both of which must outlive the walk, as must `cache`.
    ExplosionWalk(PlanCache &cache, const std::string &top, const ReportOptions &options);

    /// Walks the whole explosion, giving every row to `visitor`; options.progress is called
    /// with the lines walked when `progress`. Passes on what the visitor and options.progress
    /// throw.
    void Run(Visitor &visitor, bool progress);

    /// After Run: the report's notes (the walk stopped at the limit, levels cut, quantities
    /// counted as 0), in the order the explosion gives them.
    const std::vector<std::string> &Notes() const { return m_notes; }

    /// The numbers of the columns the explosion's rows have, in order.
    enum Column {
        Level,
        Kind,
        Id,
        Description,
        Quantity,
        Extended,
        OnHand,
        Setup,
        Cycle,
        Resources,
        NoteColumn,
        ColumnCount
    };

private:
    bool Manufactured(PartRef part);

    PlanCache &m_cache;
    std::string m_top;
    const ReportOptions &m_options;
    std::vector<std::string> m_notes;
};

}  // namespace reports
