/*
 * Holds the captions and value functions of the details panel as one constant table, handed out by
 * reference; values are read only when a caller runs a row's function.
 */
#include "window/DetailRowTable.h"

#include <QCoreApplication>

#include "model/TPart.h"
#include "model/TProc.h"
#include "window/NumberText.h"

namespace {

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

// QT_TRANSLATE_NOOP only marks a caption, so the table keeps the English text. Its context has to
// match the one in Caption, or no translation is found. Keep Rows equal to the number of entries:
// too few entries would leave rows of null pointers.
const std::array<DetailRowTable::Row, DetailRowTable::Rows> TheTable = {{
    {QT_TRANSLATE_NOOP("DetailRowTable", "Part ID"), [](const TPart &p) { return Text(p.ID()); },
     QT_TRANSLATE_NOOP("DetailRowTable", "Operation ID"),
     [](const TProc &o) { return Text(o.ID()); }},
    {QT_TRANSLATE_NOOP("DetailRowTable", "Description"),
     [](const TPart &p) { return Text(p.Description()); },
     QT_TRANSLATE_NOOP("DetailRowTable", "Description"),
     [](const TProc &o) { return Text(o.Description()); }},
    {QT_TRANSLATE_NOOP("DetailRowTable", "Part Type"),
     [](const TPart &p) { return Text(p.PartType()); },
     QT_TRANSLATE_NOOP("DetailRowTable", "Setup Time"),
     [](const TProc &o) { return Text(o.Setup()); }},
    {QT_TRANSLATE_NOOP("DetailRowTable", "Quantity"),
     [](const TPart &p) { return NumberText::General(p.Quantity()); },
     QT_TRANSLATE_NOOP("DetailRowTable", "Cycle Time"),
     [](const TProc &o) { return Text(o.Step()); }},
    {QT_TRANSLATE_NOOP("DetailRowTable", "Quantity on hand"),
     [](const TPart &p) { return NumberText::General(p.QuantityOnHand()); },
     QT_TRANSLATE_NOOP("DetailRowTable", "Resources"), nullptr},
}};

}  // namespace

const std::array<DetailRowTable::Row, DetailRowTable::Rows> &DetailRowTable::Table()
{
    return TheTable;
}

QString DetailRowTable::Caption(const char *caption)
{
    // Translated at the time of the call, and the English caption comes back when there is no
    // translation.
    return QCoreApplication::translate("DetailRowTable", caption);
}
