#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "reports/ReportOptions.h"

class QPushButton;
class QTableWidget;

namespace ado {
class Connection;
}

/// The summary window's demand list: further products of the mix beside the window's own
/// part, one row each with its part ID and its units (either decimal separator), the buttons
/// Add (a new row, its part to be typed) and Remove (the selected rows). Changed() is emitted
/// when a row's part or units were edited or rows were removed, not while a new row is empty.
class DemandEditor : public QWidget
{
    Q_OBJECT

public:
    explicit DemandEditor(QWidget *parent = nullptr);

    /// Appends a row holding `part` and `units` (for the user's Add: an empty part, 1 unit,
    /// its part cell opened for typing).
    void AddRow(const QString &part, double units);
    /// Removes the selected rows.
    void RemoveSelected();
    int RowCount() const;
    QTableWidget *Table() const { return m_table; }

    /// The mix: `part` with `units` first, then each row (repeats summed). Returns false with
    /// `problem` naming the row and what is wrong (an empty part, units that are not a
    /// positive number of at most 1e15, a part `connection` does not know); `demand` is then
    /// unchanged. Reads `connection` for the parts (throws what reports::PartKnown throws).
    bool Demand(const std::string &part, double units,
                const std::shared_ptr<ado::Connection> &connection,
                std::vector<reports::ReportOptions::Demand> &demand, QString &problem) const;

signals:
    void Changed();

private:
    QTableWidget *m_table = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
};
