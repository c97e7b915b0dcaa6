#include "schema/Schema.h"

namespace schema {

std::string SetupTable(std::int16_t type)
{
    // std::to_string gives plain decimal: no leading zeros, no blank, '-' for negatives.
    return "JS" + std::to_string(type) + "VR000";
}

std::vector<std::string> Tables()
{
    return {part000::Table,    matl001::Table,    bom000::Table,
            procpln000::Table, jobstep000::Table, setup::TablePattern};
}

std::vector<ado::IndexSpec> LookupIndexes()
{
    // PART000 is deliberately not indexed on PROCPLANID: the part list then scans PART000 and
    // keeps the parts in the order the database stores them, instead of in plan order.
    return {
        {part000::Table, {part000::PartId}},
        {matl001::Table, {matl001::MaterialId}},
        {bom000::Table, {bom000::ProcPlanId}},
        {bom000::Table, {bom000::MaterialId, bom000::ProcPlanId}},
        {procpln000::Table, {procpln000::ProcPlanId}},
        {jobstep000::Table, {jobstep000::ProcPlanId, jobstep000::JsId}},
        {setup::TablePattern, {setup::ProcPlanId, setup::JsId}},
    };
}

}  // namespace schema
