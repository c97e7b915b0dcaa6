#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class TPart;

/// The figures the piece-list tree may show beside a part of a loaded structure, read as the
/// explosion report reads them: the quantity of the part's own BOM000 line (two lines naming the
/// same component keep their own), the stock, and whether the part is manufactured. Each plan's
/// lines and each part's stock are read once and kept until Forget, so a view that paints the
/// same rows again reads nothing; nothing is read for a part that is never asked about.
///
/// No member throws: a query that fails gives no quantity (std::nullopt), a stock of 0 and a
/// purchased part, as the lookups of TPart do. Reads through the part's own connection, on the
/// thread that calls; the caller keeps other threads off that connection meanwhile.
class PieceFigures
{
public:
    /// The quantity of the line that made `part`: the `ordinal`-th (from 0) line of its
    /// parent's plan (TPart::ProcPlan()) that names a component, in the order delivered. A
    /// number, or a text holding a number; std::nullopt for a Null, a value that is not a
    /// number, or no such line (a root part has none).
    std::optional<double> LineQuantity(const TPart &part, std::int32_t ordinal);
    /// MATL001.QUONHAND of the part; 0 when there is no row, it is Null or not a number.
    double OnHand(const TPart &part);
    /// True when the part's plan has BOM000 lines or, with `withOperations`, a first job
    /// step (as the explosion report tells manufactured from purchased, also for a part that
    /// closes a loop and was therefore not loaded further).
    bool Manufactured(const TPart &part, bool withOperations);
    /// Lets go of everything read: the next questions read again (a new tree, a new file).
    void Forget();

private:
    struct Plan
    {
        std::vector<std::optional<double>> quantities;
        std::optional<bool> hasFirstStep;
    };
    Plan &PlanOf(const TPart &part, const std::string &plan);

    std::unordered_map<std::string, Plan> m_plans;
    std::unordered_map<std::string, double> m_onHand;
};
