#pragma once

#include <string>
#include <vector>

/// The intact databases that the campaign damages: one product structure, written by our Jet
/// writer as a Jet 3, a Jet 4 and an Access 2007 (ACE 12) file.
namespace BaseDatabases {

/// SQL of the product structure: every table the viewer reads, rows spread over several data
/// pages, Nulls, texts long enough to need Jet 3's jump table, two setup tables.
const std::string &Sql();

/// The names of the files in `folder`, in the order of Write's result.
const std::vector<std::string> &FileNames();

/// The bytes of the files: [0] Jet 3, [1] Jet 4, [2] ACE 12, the same at every run (the
/// writer's time stamp is fixed through SOURCE_DATE_EPOCH). Written once into `folder`. Throws
/// jet::WriteError or std::runtime_error when they cannot be written or read back.
std::vector<std::string> Write(const std::string &folder);

}  // namespace BaseDatabases
