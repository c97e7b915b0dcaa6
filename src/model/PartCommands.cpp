/*
 * Each function keeps its SELECT text in a function-local static, made at the first call, and
 * returns a reference to it. The address has to stay the same, since UserAction::Cache knows a
 * command by it; a text built per call would find no kept answers.
 */
#include "PartCommands.h"

#include "Lookup.h"
#include "schema/Schema.h"

namespace part_commands {

const std::string &PartDescription()
{
    namespace t = schema::part000;
    static const std::string command = lookup::Select({t::Descr}, t::Table, {t::PartId}, true);
    return command;
}

const std::string &MaterialDescription()
{
    namespace t = schema::matl001;
    static const std::string command = lookup::Select({t::Descr}, t::Table, {t::MaterialId}, true);
    return command;
}

const std::string &QuantityOnHand()
{
    namespace t = schema::matl001;
    static const std::string command =
        lookup::Select({t::QuOnHand}, t::Table, {t::MaterialId}, true);
    return command;
}

const std::string &FirstJobStep()
{
    namespace t = schema::procpln000;
    static const std::string command =
        lookup::Select({t::FirstJs}, t::Table, {t::ProcPlanId}, true);
    return command;
}

}  // namespace part_commands
