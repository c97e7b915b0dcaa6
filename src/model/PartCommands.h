#pragma once

#include <string>

/// The command texts of a part's single-value lookups, built once from the schema names, shared
/// by the part objects and the reports so that both ask the same question the same way. Each
/// takes the trimmed identifier as its one parameter and yields at most one row.
namespace part_commands {

/// PART000.DESCR of a part.
const std::string &PartDescription();
/// MATL001.DESCR of a material.
const std::string &MaterialDescription();
/// MATL001.QUONHAND of a material.
const std::string &QuantityOnHand();
/// PROCPLN000.FIRSTJS of a process plan.
const std::string &FirstJobStep();

}  // namespace part_commands
