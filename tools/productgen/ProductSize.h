#pragma once

#include <cstdint>
#include <string>

namespace productgen {

/// The size of one product's piece list as the viewer's tree shows it: one node for the
/// product, one per bill-of-materials line below it at every level (a shared sub-assembly is
/// expanded, and counted, at every place where it is used) and, in the load with operations,
/// one per job step of every process plan in the structure.
struct ProductSize
{
    std::string partId;
    /// Nodes of the load with operations.
    std::int64_t nodes = 0;
    /// Nodes of the load without operations (parts only).
    std::int64_t nodesWithoutOperations = 0;
};

}  // namespace productgen
