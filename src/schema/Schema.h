#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ado/Connection.h"

/// The tables and columns of the product database, named once.
namespace schema {

namespace part000 {
inline constexpr const char *Table = "PART000";
inline constexpr const char *PartId = "PARTID";
inline constexpr const char *Descr = "DESCR";
inline constexpr const char *ProcPlanId = "PROCPLANID";
}  // namespace part000

namespace matl001 {
inline constexpr const char *Table = "MATL001";
inline constexpr const char *MaterialId = "MATERIALID";
inline constexpr const char *Descr = "DESCR";
inline constexpr const char *QuOnHand = "QUONHAND";
}  // namespace matl001

namespace bom000 {
inline constexpr const char *Table = "BOM000";
inline constexpr const char *ProcPlanId = "PROCPLANID";
inline constexpr const char *MaterialId = "MATERIALID";
inline constexpr const char *Quantity = "QUANTITY";
}  // namespace bom000

namespace procpln000 {
inline constexpr const char *Table = "PROCPLN000";
inline constexpr const char *ProcPlanId = "PROCPLANID";
inline constexpr const char *FirstJs = "FIRSTJS";
}  // namespace procpln000

namespace jobstep000 {
inline constexpr const char *Table = "JOBSTEP000";
inline constexpr const char *ProcPlanId = "PROCPLANID";
inline constexpr const char *JsId = "JSID";
inline constexpr const char *Descr = "DESCR";
inline constexpr const char *NextJsId = "NEXTJSID";
inline constexpr const char *Type = "TYPE";
inline constexpr const char *StepExp = "STEPEXP";
inline constexpr const char *ResourceColumns[6] = {"RESID1", "RESID2", "RESID3",
                                                   "RESID4", "RESID5", "RESID6"};
}  // namespace jobstep000

/// The setup table of one job step type: "JS" + the type in decimal + "VR000" (JS3VR000,
/// JS-1VR000). Built only from the number, never from text read from the database.
std::string SetupTable(std::int16_t type);

namespace setup {
/// Stands for every setup table in LookupIndexes.
inline constexpr const char *TablePattern = "JS*VR000";
inline constexpr const char *ProcPlanId = "PROCPLANID";
inline constexpr const char *JsId = "JSID";
inline constexpr const char *StimExp = "STIMEXP";
}  // namespace setup

/// Every table the viewer's queries name: the product tables, and "JS*VR000" for every setup
/// table (as in ado::IndexApplies).
std::vector<std::string> Tables();

/// The column sets that the viewer's lookups filter on, for the data layer to index. Setup tables
/// are given under the table name "JS*VR000", which stands for every setup table.
std::vector<ado::IndexSpec> LookupIndexes();

}  // namespace schema
