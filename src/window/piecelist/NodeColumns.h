#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "model/PieceFigures.h"

class NodeTable;

/// The figure columns the piece-list tree may show beside its nodes (View > Columns), each off
/// until turned on, and their values for a node. The values come from the model
/// (PieceFigures), as the explosion report of the tree's root for one unit counts them: the
/// quantity of the node's own line, the extended quantity (the product of the line quantities
/// from the root down, a Null or non-number counted as 0), the stock on hand and the kind
/// ("manufactured", "purchased", "operation"). The root has no line quantity; an operation has
/// its kind only. A value is read when a view asks for it, once per tree (Forget): a tree of a
/// million nodes costs nothing more while no column is shown, and only the rows painted when
/// one is.
///
/// While the read check answers false (a load uses the connection beside the window) nothing
/// is read and a value not read before is empty.
class NodeColumns
{
public:
    enum Figure { Quantity, Extended, OnHand, Kind, FigureCount };

    /// The column's heading ("Quantity"), the menu text ("&Quantity per Parent") and the name
    /// kept in the settings ("quantity").
    static QString Heading(Figure figure);
    static QString MenuText(Figure figure);
    static QString Key(Figure figure);
    /// The figure kept under `key`, or FigureCount for an unknown name.
    static Figure Named(const QString &key);

    /// The figures shown, in the order of Figure (the tree's columns after the first).
    const std::vector<Figure> &Shown() const { return m_shown; }
    bool IsShown(Figure figure) const;
    /// Turns a figure's column on or off; the caller tells the view (PieceListModel does).
    void SetShown(Figure figure, bool shown);
    /// The shown figures' names, for the settings, and back (unknown names are ignored).
    QStringList ShownKeys() const;
    void SetShownKeys(const QStringList &keys);

    /// Whether the tree was loaded with operations: the kind of a part with operations only.
    void SetWithOperations(bool withOperations) { m_withOperations = withOperations; }
    void SetReadCheck(std::function<bool()> mayRead) { m_mayRead = std::move(mayRead); }

    /// The figure of node `node` of `table`: a double for the quantities, a QString for the
    /// kind, nothing where the figure does not apply or cannot be read now.
    QVariant Value(const NodeTable &table, std::int32_t node, Figure figure);
    /// The text a column shows for the value (numbers as the details show them).
    static QString Text(const QVariant &value);

    /// Forgets every value read (a new tree is shown).
    void Forget();

private:
    std::optional<double> ExtendedOf(const NodeTable &table, std::int32_t node);

    std::vector<Figure> m_shown;
    bool m_withOperations = true;
    std::function<bool()> m_mayRead;
    PieceFigures m_figures;
    std::unordered_map<std::int32_t, double> m_extended;
};
