#include "window/DetailRowTable.h"

#include "model/TPart.h"
#include "model/TProc.h"
#include "window/NumberText.h"

namespace {

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

const std::array<DetailRowTable::Row, DetailRowTable::Rows> TheTable = {{
    {"Part ID", [](const TPart &p) { return Text(p.ID()); }, "Operation ID",
     [](const TProc &o) { return Text(o.ID()); }},
    {"Description", [](const TPart &p) { return Text(p.Description()); }, "Description",
     [](const TProc &o) { return Text(o.Description()); }},
    {"Part Type", [](const TPart &p) { return Text(p.PartType()); }, "Setup Time",
     [](const TProc &o) { return Text(o.Setup()); }},
    {"Quantity", [](const TPart &p) { return NumberText::General(p.Quantity()); }, "Cycle Time",
     [](const TProc &o) { return Text(o.Step()); }},
    {"Quantity on hand", [](const TPart &p) { return NumberText::General(p.QuantityOnHand()); },
     "Resources", nullptr},
}};

}  // namespace

const std::array<DetailRowTable::Row, DetailRowTable::Rows> &DetailRowTable::Table()
{
    return TheTable;
}
