/*
 * Keeps a small editable table of parts and units and turns it into a list of demands on request.
 * The cells hold the data as text and there is no parsed copy, so Demand reads, checks and
 * converts them each time it is called. Edits and removals emit Changed, while AddRow is silent,
 * so a caller that adds rows itself gets no signal. Demand relies on both cells of a row having an
 * item, which AddRow sets.
 */
#include "window/reports/DemandEditor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "reports/DemandList.h"
#include "reports/ReportKind.h"
#include "window/NumberText.h"

namespace {

enum DemandColumn { PartColumn, UnitsColumn };

}  // namespace

DemandEditor::DemandEditor(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DemandEditor"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(tr("Also in the mix:"), this);
    layout->addWidget(label, 0, Qt::AlignTop);
    m_table = new QTableWidget(0, 2, this);
    m_table->setObjectName(QStringLiteral("tblDemand"));
    m_table->setAccessibleName(tr("Also in the mix"));
    label->setBuddy(m_table);
    m_table->setHorizontalHeaderLabels({tr("Part"), tr("Units")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setMaximumHeight(110);
    layout->addWidget(m_table, 1);
    auto *buttons = new QVBoxLayout();
    m_add = new QPushButton(tr("Add"), this);
    m_add->setObjectName(QStringLiteral("btnDemandAdd"));
    m_remove = new QPushButton(tr("Remove"), this);
    m_remove->setObjectName(QStringLiteral("btnDemandRemove"));
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, [this] {
        AddRow(QString(), 1);
        m_table->setCurrentCell(m_table->rowCount() - 1, PartColumn);
        m_table->editItem(m_table->item(m_table->rowCount() - 1, PartColumn));
    });
    connect(m_remove, &QPushButton::clicked, this, &DemandEditor::RemoveSelected);
    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // A new row counts once its part is typed.
        if (!m_table->item(item->row(), PartColumn)->text().trimmed().isEmpty()) {
            emit Changed();
        }
    });
}

void DemandEditor::AddRow(const QString &part, double units)
{
    // Setting the cells would otherwise emit itemChanged for a row nobody has edited yet. Only the
    // table's own signals are held back; its model still informs the view.
    const QSignalBlocker blocker(m_table);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setItem(row, PartColumn, new QTableWidgetItem(part));
    m_table->setItem(row, UnitsColumn, new QTableWidgetItem(NumberText::General(units)));
}

void DemandEditor::RemoveSelected()
{
    QList<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows()) {
        rows.append(index.row());
    }
    // With no row selected the current cell's row is taken; with neither, nothing is removed and
    // no signal goes out.
    if (rows.isEmpty() && m_table->currentRow() >= 0) {
        rows.append(m_table->currentRow());
    }
    if (rows.isEmpty()) {
        return;
    }
    // Highest row first, since each removal moves the rows below it up: with 1 and 3 chosen,
    // removing 1 first would turn 3 into 2, and the next call would hit the former row 4.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (const int row : rows) {
        m_table->removeRow(row);
    }
    emit Changed();
}

int DemandEditor::RowCount() const
{
    return m_table->rowCount();
}

bool DemandEditor::Demand(const std::string &part, double units,
                          const std::shared_ptr<ado::Connection> &connection,
                          std::vector<reports::ReportOptions::Demand> &demand,
                          QString &problem) const
{
    // The window's own part goes in first and the rows are added to this local list, so that a
    // failure at a later row cannot leave `demand` half filled.
    std::vector<reports::ReportOptions::Demand> mix = {{part, units}};
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // Part IDs are taken as typed: a key may hold blanks that matter.
        const QString id = m_table->item(row, PartColumn)->text();
        const int shownRow = row + 1;
        if (id.trimmed().isEmpty()) {
            problem = tr("Also in the mix, row %1: enter a part.").arg(shownRow);
            return false;
        }
        QString unitsText = m_table->item(row, UnitsColumn)->text().trimmed();
        // "2,5" becomes "2.5"; a comma is never a thousands separator, so "1,000" is passed on as
        // "1.000".
        unitsText.replace(QLatin1Char(','), QLatin1Char('.'));
        double rowUnits = 0;
        if (!reports::DemandList::Units(unitsText.toStdString(), rowUnits)) {
            problem =
                tr("Also in the mix, row %1: enter a positive number of units.").arg(shownRow);
            return false;
        }
        if (!reports::PartKnown(connection, id.toStdString())) {
            // The typed ID is filled in last, so that a "%1" inside it is not taken for a
            // placeholder.
            problem =
                tr("Also in the mix, row %1: %2 is not in the database.").arg(shownRow).arg(id);
            return false;
        }
        reports::DemandList::Add(mix, id.toStdString(), rowUnits);
    }
    demand = std::move(mix);
    return true;
}
