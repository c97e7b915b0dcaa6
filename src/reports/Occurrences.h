#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PlanCache.h"
#include "ReportOptions.h"

namespace reports {

/// How often, and in what quantity, one distinct part occurs in the explosion of a top part.
struct PartOccurrence
{
    /// The sum over every place of the part of its extended quantity (N times the product of
    /// the quantities from the top down).
    double extended = 0;
    /// The number of places.
    double places = 0;
    /// The same over the places whose lines and operations are followed (all places except
    /// those that close a loop).
    double followedExtended = 0;
    double followedPlaces = 0;
    /// Some place lies below (or on) a line whose quantity is Null or not a number.
    bool uncertain = false;
    /// Some place closes a loop: the part stands above itself there, its lines not followed.
    bool loop = false;
    /// The walk stopped at the load limit below some place of this part.
    bool limit = false;
    /// The part has BOM lines of its own.
    bool hasLines = false;
    /// Some place of the part lies at the last of options.levels, its lines not followed.
    bool cut = false;
};

/// The distinct parts of a top part's explosion with their totals, computed without walking
/// every node when the structure has no loop: each reachable plan's lines are read once, the
/// plans are ordered from the top down and each passes its totals on to its components. With a
/// loop the explosion's own walk is done (the loop-closing place not followed, as the piece
/// list does), up to TPart::MaxObjectsPerLoad() places; so too when options.levels limits the
/// depth (the places at the last level counted, their lines not followed).
class Occurrences
{
public:
    /// The cache must outlive the result (Order and Of by text ask it for the names).
    static Occurrences Compute(PlanCache &cache, const std::string &top,
                               const ReportOptions &options);

    /// The distinct parts in the order of their first place in the explosion (the top first).
    const std::vector<std::string> &Order() const;
    /// The same parts as the cache numbers them.
    const std::vector<PartRef> &OrderRefs() const { return m_order; }
    /// Throws std::out_of_range for a part not in Order().
    const PartOccurrence &Of(const std::string &id) const;
    const PartOccurrence &Of(PartRef part) const;
    /// The structure holds a loop.
    bool HasLoop() const { return m_loop; }
    /// The walk stopped at the load limit.
    bool Limited() const { return m_limited; }
    /// Some place was cut at the last of options.levels.
    bool Cut() const { return m_cut; }

private:
    explicit Occurrences(const PlanCache &cache) : m_cache(&cache) {}
    void Walk(PlanCache &cache, const std::string &top, const ReportOptions &options);
    /// The entry of `part`, added (to the order too) when new.
    PartOccurrence &Entry(PartRef part);
    /// The entry of `part`, which must have been added.
    PartOccurrence &At(PartRef part) { return m_totals[part]; }
    void Clear();

    const PlanCache *m_cache;
    std::vector<PartRef> m_order;
    /// By part number; only those in m_order are meant.
    std::vector<PartOccurrence> m_totals;
    std::vector<bool> m_known;
    mutable std::optional<std::vector<std::string>> m_names;
    bool m_loop = false;
    bool m_limited = false;
    bool m_cut = false;
};

}  // namespace reports
