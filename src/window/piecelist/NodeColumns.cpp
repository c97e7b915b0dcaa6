/*
 * Supplies the optional figure columns of the tree: their texts, which of them are shown, and the
 * value for each node. Value looks the node up in the table and takes most figures from m_figures,
 * while extended quantities are multiplied down from the root and kept per node in m_extended.
 * Kept values depend on both the figures and the node numbers, so Forget must be called when
 * either changes.
 */
#include "window/piecelist/NodeColumns.h"

#include <QCoreApplication>
#include <algorithm>

#include "model/TPart.h"
#include "window/NumberText.h"
#include "window/piecelist/NodeTable.h"

namespace {

struct FigureTexts
{
    const char *heading;
    const char *menu;
    const char *key;
};

// Indexed by Figure, so the rows must stand in the order of that enumeration. The macro only marks
// the texts; they are translated when asked for, in the language then set.
constexpr std::array<FigureTexts, NodeColumns::FigureCount> Texts = {{
    {QT_TRANSLATE_NOOP("NodeColumns", "Quantity"),
     QT_TRANSLATE_NOOP("NodeColumns", "&Quantity per Parent"), "quantity"},
    {QT_TRANSLATE_NOOP("NodeColumns", "Extended quantity"),
     QT_TRANSLATE_NOOP("NodeColumns", "&Extended Quantity"), "extended"},
    {QT_TRANSLATE_NOOP("NodeColumns", "On hand"),
     QT_TRANSLATE_NOOP("NodeColumns", "Quantity on &Hand"), "onhand"},
    {QT_TRANSLATE_NOOP("NodeColumns", "Kind"), QT_TRANSLATE_NOOP("NodeColumns", "&Unit Kind"),
     "kind"},
}};

// Extended quantities kept for the rows painted; past that many they are worked out again.
constexpr std::size_t MaxExtendedKept = 20000;

}  // namespace

QString NodeColumns::Heading(Figure figure)
{
    return QCoreApplication::translate("NodeColumns", Texts.at(std::size_t(figure)).heading);
}

QString NodeColumns::MenuText(Figure figure)
{
    return QCoreApplication::translate("NodeColumns", Texts.at(std::size_t(figure)).menu);
}

QString NodeColumns::Key(Figure figure)
{
    return QString::fromLatin1(Texts.at(std::size_t(figure)).key);
}

// An unknown key gives FigureCount, which SetShown ignores, so SetShownKeys passes over keys it
// does not know.
NodeColumns::Figure NodeColumns::Named(const QString &key)
{
    for (int f = 0; f < FigureCount; ++f)
        if (key == QLatin1String(Texts[std::size_t(f)].key))
            return Figure(f);
    return FigureCount;
}

bool NodeColumns::IsShown(Figure figure) const
{
    return std::find(m_shown.begin(), m_shown.end(), figure) != m_shown.end();
}

void NodeColumns::SetShown(Figure figure, bool shown)
{
    // Leaving when nothing would change prevents duplicates and guarantees that the erase below
    // finds its figure.
    if (figure < 0 || figure >= FigureCount || IsShown(figure) == shown)
        return;
    if (shown) {
        m_shown.push_back(figure);
        // Columns keep the order of the enumeration, whatever order they were switched on in.
        std::sort(m_shown.begin(), m_shown.end());
    } else {
        m_shown.erase(std::find(m_shown.begin(), m_shown.end(), figure));
    }
}

QStringList NodeColumns::ShownKeys() const
{
    QStringList keys;
    for (Figure figure : m_shown)
        keys.append(Key(figure));
    return keys;
}

void NodeColumns::SetShownKeys(const QStringList &keys)
{
    m_shown.clear();
    for (const QString &key : keys)
        SetShown(Named(key), true);
}

void NodeColumns::Forget()
{
    // Both go together, because the kept products were worked out from these figures.
    m_figures.Forget();
    m_extended.clear();
}

// Multiplies the quantities along the way from the root: with 2 of a part under the root and 3 of
// another under that, the last gets 1 * 2 * 3 = 6. A sibling then starts from the kept 2. The
// result is empty if a node met on the way up shows no part.
std::optional<double> NodeColumns::ExtendedOf(const NodeTable &table, std::int32_t node)
{
    // Up to the root or to a node worked out before, then down again: no recursion, as a
    // structure may be deeper than the call stack allows.
    std::vector<std::int32_t> path;
    double extended = 1;  // the root's: one unit
    for (std::int32_t at = node; at != 0;) {
        const auto kept = m_extended.find(at);
        if (kept != m_extended.end()) {
            extended = kept->second;
            break;
        }
        const NodeTable::Entry &entry = table.At(at);
        if (NodeTable::Part(entry) == nullptr)
            return std::nullopt;
        path.push_back(at);
        at = entry.parent;
    }
    // Clearing loses nothing needed here: the starting value is already in extended, and the path
    // is stored afterwards.
    if (m_extended.size() + path.size() > MaxExtendedKept)
        m_extended.clear();
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const NodeTable::Entry &entry = table.At(*it);
        if (entry.parent != 0) {
            // A part's children are its lines' parts in the order of the lines, then its
            // operations: the node's place is its line's among those naming a component.
            const std::optional<double> quantity =
                m_figures.LineQuantity(*NodeTable::Part(entry), table.Row(*it));
            // An unknown quantity counts as 0, which makes everything below that node 0 too.
            extended *= quantity.value_or(0.0);
        }
        m_extended[*it] = extended;
    }
    return extended;
}

QVariant NodeColumns::Value(const NodeTable &table, std::int32_t node, Figure figure)
{
    // Find is used so that a missing node gives an empty value here.
    const NodeTable::Entry *entry = table.Find(node);
    if (entry == nullptr)
        return {};
    const TPart *part = NodeTable::Part(*entry);
    if (part == nullptr) {
        if (figure == Kind && NodeTable::Proc(*entry) != nullptr)
            return QCoreApplication::translate("NodeColumns", "operation");
        return {};
    }
    // While reading is not allowed, only an extended quantity already kept is shown and the other
    // figures stay blank. With no check set, reading is allowed.
    if (m_mayRead && !m_mayRead()) {
        const auto kept = m_extended.find(node);
        return figure == Extended && kept != m_extended.end() ? QVariant(kept->second) : QVariant();
    }
    switch (figure) {
        case Quantity: {
            // The root stands on no parent's line, so it has no quantity per parent.
            if (entry->parent == 0)
                return {};
            const std::optional<double> quantity = m_figures.LineQuantity(*part, table.Row(node));
            return quantity ? QVariant(*quantity) : QVariant();
        }
        case Extended: {
            const std::optional<double> extended = ExtendedOf(table, node);
            return extended ? QVariant(*extended) : QVariant();
        }
        case OnHand:
            return m_figures.OnHand(*part);
        case Kind:
            return m_figures.Manufactured(*part, m_withOperations)
                       ? QCoreApplication::translate("NodeColumns", "manufactured")
                       : QCoreApplication::translate("NodeColumns", "purchased");
        default:
            return {};
    }
}

QString NodeColumns::Text(const QVariant &value)
{
    // Only doubles get the number format; an empty value becomes an empty string.
    if (value.typeId() == QMetaType::Double)
        return NumberText::General(value.toDouble());
    return value.toString();
}
