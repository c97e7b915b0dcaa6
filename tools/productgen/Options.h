#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace productgen {

/// Shape of a synthetic product database. Every count is per product unless said otherwise.
struct Options
{
    /// Seeds the generator: equal options give the same database, row for row.
    std::uint64_t seed = 1;
    /// Number of top-level products (manufactured parts that nothing uses).
    int products = 3;
    /// Levels of a product's bill of materials, the product and its purchased materials
    /// included: 2 is a product made directly from materials.
    int depth = 4;
    /// Components per manufactured part, on average. Ignored where a target node count
    /// demands another fan-out.
    int fanout = 4;
    /// Fraction (0..1) of component lines that reuse an existing part or material instead of
    /// a new one, so that sub-assemblies are shared within and across products.
    double shared = 0.3;
    /// Job steps per process plan, on average (0: parts have no operations).
    int steps = 4;
    /// Job step types 1..types; each type has its setup table JS<type>VR000.
    int types = 5;
    /// Maximum length in characters of part, material and job step descriptions.
    int textLength = 40;
    /// Wanted node count of each product's piece list with operations (see ProductSize),
    /// product i taking targetNodes[i % size]. Empty: the size follows from depth, fanout and
    /// steps alone.
    std::vector<std::int64_t> targetNodes;
    /// Fraction (0..1) of component lines whose quantity is one more than generated: the same
    /// structure as without it, a later revision of it, for comparing two revisions.
    double revise = 0;
};

/// Upper bounds that keep a generation within memory and time.
inline constexpr int MaxProducts = 10000;
inline constexpr int MaxDepth = 1000;
inline constexpr int MaxFanout = 10000;
inline constexpr int MaxSteps = 100;
inline constexpr int MaxTypes = 999;
inline constexpr int MaxTextLength = 255;
/// Largest piece list of one product, and of all products together.
inline constexpr std::int64_t MaxNodes = 20'000'000;

/// The node count of a product's piece list with operations when every manufactured part has
/// exactly fanout components and steps job steps: the size that a product takes without a
/// target. Saturates at MaxNodes + 1.
std::int64_t NominalNodes(const Options &options);

/// Checks every field against its range. Returns an empty text when the options are usable,
/// otherwise a message naming the first offending field and its allowed range.
std::string Validate(const Options &options);

}  // namespace productgen
