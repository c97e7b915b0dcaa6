/*
 * Runs one kind of report for a part in a window of its own and shows it as a table to filter and
 * sort, with notes and, for some kinds, a chart. The kind's catalogue entry decides which optional
 * controls the constructor builds, and later code tests those members for null before using them.
 * Refresh turns the controls into options, computes while a progress callback keeps handling
 * events, and hands the result to the model. Copy, print and the exports then take their rows
 * through ShownReport, in the view's filter and order; only the workbook with a sheet per assembly
 * also cuts sheets from the whole report.
 */
#include "window/reports/ReportWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "language/Language.h"
#include "reports/AssemblySheets.h"
#include "reports/ExportFormats.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportChart.h"
#include "reports/ReportFormats.h"
#include "reports/WholeFile.h"
#include "window/ComboBoxAccessible.h"
#include "window/NumberText.h"
#include "window/charts/BarChartPainter.h"
#include "window/charts/ChartView.h"
#include "window/reports/DemandEditor.h"
#include "window/reports/ReportFilter.h"
#include "window/reports/ReportPrinter.h"
#include "window/reports/ReportTranslation.h"
#include "window/shell/MessageBoxes.h"

namespace {

/// Thrown from the progress callback to stop a report the user cancelled.
struct ReportCancelled
{
};

// Takes either decimal separator: "2,5" and "2.5" both give 2.5. A comma is not read as grouping,
// so "1,234" gives 1.234 and "1,234.5" fails with its two points. The test !(value > 0) also turns
// away NaN, for which value <= 0 would be false, and the upper limit turns away infinity.
std::optional<double> PositiveNumber(QString text)
{
    text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);  // QString::toDouble uses the C locale
    if (!ok || !(value > 0) || value > 1e15) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

ReportWindow::ReportWindow(reports::ReportKind kind, std::string part,
                           std::shared_ptr<ado::Connection> connection, MessageBoxes &messageBoxes,
                           QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_kind(kind),
      m_part(std::move(part)),
      m_connection(std::move(connection)),
      m_messageBoxes(messageBoxes)
{
    ComboBoxAccessible::Install();  // before the unit chooser, named by its label
    setObjectName(QStringLiteral("ReportWindow"));
    const reports::ReportEntry &entry = reports::CatalogueEntry(m_kind);
    setWindowTitle(QString::fromStdString(ReportTranslation::Title(m_kind, m_part)));
    setWindowModality(Qt::NonModal);
    resize(900, 560);

    auto *layout = new QVBoxLayout(this);
    auto *controls = new QHBoxLayout();
    layout->addLayout(controls);
    auto *unitsLabel = new QLabel(tr("Units:"), this);
    controls->addWidget(unitsLabel);
    m_units = new QLineEdit(QStringLiteral("1"), this);
    m_units->setObjectName(QStringLiteral("txtUnits"));
    // Screen readers name a control by its label, without the colon.
    unitsLabel->setBuddy(m_units);
    m_units->setAccessibleName(tr("Units"));
    m_units->setMaximumWidth(90);
    controls->addWidget(m_units);
    if (entry.argument == nullptr) {
        // A report of the whole database counts no units of anything.
        unitsLabel->hide();
        // Hidden rather than left out: Refresh reads this field for every kind of report, and here
        // its text stays at 1.
        m_units->hide();
    }
    if (entry.takesBareUnit) {
        auto *bareUnitLabel = new QLabel(tr("Numbers without unit in:"), this);
        controls->addWidget(bareUnitLabel);
        m_bareUnit = new QComboBox(this);
        m_bareUnit->setObjectName(QStringLiteral("cboBareUnit"));
        bareUnitLabel->setBuddy(m_bareUnit);
        m_bareUnit->setAccessibleName(tr("Numbers without unit in"));
        // The order must match the array of time units in Refresh, which is indexed by the chosen
        // position. The preset, index 1 for minutes, is made before the signal is connected, so it
        // starts no computation.
        m_bareUnit->addItems({QStringLiteral("s"), QStringLiteral("min"), QStringLiteral("h")});
        m_bareUnit->setCurrentIndex(1);
        controls->addWidget(m_bareUnit);
        connect(m_bareUnit, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    }
    if (entry.takesOperations) {
        m_operations = new QCheckBox(tr("Operations"), this);
        m_operations->setObjectName(QStringLiteral("chkOperations"));
        m_operations->setChecked(true);
        controls->addWidget(m_operations);
        connect(m_operations, &QCheckBox::toggled, this, [this] { Refresh(); });
    }
    if (entry.takesLevels) {
        auto *levelsLabel = new QLabel(tr("Levels:"), this);
        controls->addWidget(levelsLabel);
        m_levels = new QSpinBox(this);
        m_levels->setObjectName(QStringLiteral("spnLevels"));
        levelsLabel->setBuddy(m_levels);
        m_levels->setAccessibleName(tr("Levels"));
        // A spin box shows its special text at the minimum of its range, so -1 reads "All".
        // Refresh passes the value on as it is; a change of the minimum would move "All" to
        // another number.
        m_levels->setRange(-1, 99);
        m_levels->setSpecialValueText(tr("All"));
        m_levels->setValue(-1);
        controls->addWidget(m_levels);
        connect(m_levels, &QSpinBox::valueChanged, this, [this] { Refresh(); });
    }
    if (entry.comparesTwo) {
        m_summarized = new QCheckBox(tr("Summarized"), this);
        m_summarized->setObjectName(QStringLiteral("chkSummarized"));
        controls->addWidget(m_summarized);
        connect(m_summarized, &QCheckBox::toggled, this, [this] { Refresh(); });
        m_changesOnly = new QCheckBox(tr("Changes only"), this);
        m_changesOnly->setObjectName(QStringLiteral("chkChangesOnly"));
        m_changesOnly->setChecked(true);
        controls->addWidget(m_changesOnly);
        // Refresh asks for the unchanged rows as well, so this box only switches the view's
        // filter. "Summarized" changes what is computed and needs a Refresh.
        connect(m_changesOnly, &QCheckBox::toggled, this, [this] { ApplyChangeFilter(); });
    }
    m_refresh = new QPushButton(tr("Refresh"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setEnabled(false);
    controls->addWidget(m_refresh);
    controls->addWidget(m_cancel);
    controls->addStretch(1);
    m_copy = new QPushButton(tr("Copy"), this);
    m_export = new QPushButton(tr("Export"), this);
    m_print = new QPushButton(tr("Print..."), this);
    controls->addWidget(m_copy);
    controls->addWidget(m_export);
    controls->addWidget(m_print);
    auto *exportMenu = new QMenu(m_export);
    for (const reports::ExportFormat &format : reports::ExportFormats()) {
        if (format.menuText != nullptr) {
            // The action keeps the entry's address, not a copy, so the list of formats must
            // outlive this window's menu.
            const reports::ExportFormat *chosen = &format;
            exportMenu->addAction(Language::Text("Reports", format.menuText), this, [this, chosen] {
                ExportWithDialog(Language::Text("Reports", chosen->filter),
                                 QString::fromUtf8(chosen->suffix), chosen);
            });
        }
    }
    if (m_kind == reports::ReportKind::Explode) {
        exportMenu->addAction(tr("XLSX, a Sheet per Assembly..."), this, [this] {
            QString path = QFileDialog::getSaveFileName(this, tr("Export"),
                                                        ExportFileName(QStringLiteral("xlsx")),
                                                        tr("Excel workbooks (*.xlsx)"));
            if (!path.isEmpty()) {
                if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
                    path += QStringLiteral(".xlsx");
                }
                ExportXlsxSheets(path);
            }
        });
    }
    // PDF is laid out by the window itself (ReportPrinter), beside the shared formats.
    exportMenu->addAction(tr("PDF..."), this, [this] {
        // A null format tells ExportWithDialog to write the PDF.
        ExportWithDialog(tr("PDF files (*.pdf)"), QStringLiteral("pdf"), nullptr);
    });
    m_export->setMenu(exportMenu);
    if (HasChart(m_kind)) {
        // The chart's own export, beside the table's.
        auto *exportChart = new QPushButton(tr("Export Chart"), this);
        exportChart->setObjectName(QStringLiteral("cmdExportChart"));
        controls->insertWidget(controls->indexOf(m_print), exportChart);
        auto *chartMenu = new QMenu(exportChart);
        for (const char *suffix : {"svg", "png", "pdf"}) {
            const QString chosen = QString::fromLatin1(suffix);
            chartMenu->addAction(chosen.toUpper() + QStringLiteral("..."), this,
                                 [this, chosen] { ExportChartWithDialog(chosen); });
        }
        exportChart->setMenu(chartMenu);
        m_exportChart = exportChart;
    }

    if (entry.takesDemand) {
        m_demand = new DemandEditor(this);
        layout->addWidget(m_demand);
        connect(m_demand, &DemandEditor::Changed, this, [this] { Refresh(); });
        m_byProduct = new QCheckBox(tr("Share per product"), this);
        m_byProduct->setObjectName(QStringLiteral("chkByProduct"));
        // The row of controls is already built here, so the box is inserted at the Refresh
        // button's index, which puts it just before that button.
        controls->insertWidget(controls->indexOf(m_refresh), m_byProduct);
        connect(m_byProduct, &QCheckBox::toggled, this, [this] { Refresh(); });
    }

    m_model = new ReportTableModel(this);
    m_sorted = new ReportFilter(m_model, this);
    auto *filters = new QHBoxLayout();
    layout->addLayout(filters);
    auto *filterLabel = new QLabel(tr("Filter:"), this);
    filters->addWidget(filterLabel);
    m_filterText = new QLineEdit(this);
    m_filterText->setObjectName(QStringLiteral("txtFilter"));
    m_filterText->setPlaceholderText(tr("ID or description"));
    m_filterText->setClearButtonEnabled(true);
    filterLabel->setBuddy(m_filterText);
    m_filterText->setAccessibleName(tr("Filter"));
    filters->addWidget(m_filterText, 1);
    m_filterKind = new QComboBox(this);
    m_filterKind->setObjectName(QStringLiteral("cboKind"));
    m_filterKind->setAccessibleName(tr("Kind"));
    m_filterKind->addItem(tr("All kinds"));
    m_filterKind->setEnabled(false);
    filters->addWidget(m_filterKind);
    m_shortageOnly = new QCheckBox(tr("Shortage only"), this);
    m_shortageOnly->setObjectName(QStringLiteral("chkShortageOnly"));
    m_shortageOnly->setVisible(false);  // for a report with a shortage (OfferFilters)
    filters->addWidget(m_shortageOnly);
    connect(m_filterText, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_sorted->SetText(text);
        ShowRowCount();
    });
    connect(m_filterKind, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index 0 is "All kinds" and -1 an empty list; both lift the filter. The other items carry
        // the English kind as their data, because the text they show is translated.
        m_sorted->SetKind(index <= 0 ? QString() : m_filterKind->itemData(index).toString());
        ShowRowCount();
    });
    connect(m_shortageOnly, &QCheckBox::toggled, this, [this](bool on) {
        m_sorted->SetShortageOnly(on);
        ShowRowCount();
    });
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("tblReport"));
    m_view->setAccessibleName(windowTitle());
    m_view->setModel(m_sorted);
    m_view->setSortingEnabled(true);
    // Must follow setSortingEnabled(true), which sorts at once by the header's current section.
    // Column -1 takes that sorting back.
    m_view->sortByColumn(-1, Qt::AscendingOrder);  // the report's own order until a click
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    if (HasChart(m_kind)) {
        // The chart below the table, the splitter between them for the user to move.
        auto *splitter = new QSplitter(Qt::Vertical, this);
        splitter->addWidget(m_view);
        // The chart at its own size, scrolled when the window is smaller.
        auto *chartArea = new QScrollArea(splitter);
        chartArea->setObjectName(QStringLiteral("scrChart"));
        chartArea->setWidgetResizable(true);
        chartArea->setBackgroundRole(QPalette::Base);
        // Needs no parent of its own: the scroll area takes ownership of the widget in setWidget.
        m_chart = new ChartView();
        chartArea->setWidget(m_chart);
        splitter->addWidget(chartArea);
        // A splitter shares its height in the proportion of these sizes, so two equal numbers give
        // the table and the chart half each.
        splitter->setSizes({1, 1});
        layout->addWidget(splitter, 1);
    } else {
        layout->addWidget(m_view, 1);
    }
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("txtNotes"));
    m_notes->setAccessibleName(tr("Notes"));
    m_notes->setReadOnly(true);
    m_notes->setMaximumHeight(80);
    layout->addWidget(m_notes);
    m_status = new QLabel(this);
    m_status->setTextFormat(Qt::PlainText);  // it may name a part typed into the demand list
    layout->addWidget(m_status);

    // editingFinished also comes when the field merely loses the focus. The modified flag is set
    // only by the user's typing, so leaving the field untouched computes nothing. It is cleared
    // before Refresh, so that a second signal for the same edit finds nothing to do.
    connect(m_units, &QLineEdit::editingFinished, this, [this] {
        if (m_units->isModified()) {
            m_units->setModified(false);
            Refresh();
        }
    });
    connect(m_refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(m_cancel, &QPushButton::clicked, this, &ReportWindow::Cancel);
    connect(m_copy, &QPushButton::clicked, this, &ReportWindow::Copy);
    connect(m_print, &QPushButton::clicked, this, &ReportWindow::Print);
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { ActivateRow(index.row()); });
}

// Sets what a comparison is made with: a null `with` stands for the window's own connection and an
// empty `withPart` for its own part, so one of the two is enough to compare two parts of one
// database, or one part in two. Only the title changes here; the table follows at the next
// Refresh, which passes both values on.
void ReportWindow::SetOtherSide(std::shared_ptr<ado::Connection> with, std::string withPart)
{
    m_with = std::move(with);
    m_withPart = std::move(withPart);
    const ado::Connection *other = m_with ? m_with.get() : m_connection.get();
    if (m_connection && other != nullptr) {
        setWindowTitle(Language::Text(
            "Reports", reports::ComparisonTitle(*m_connection, m_part, *other,
                                                m_withPart.empty() ? m_part : m_withPart)));
        m_view->setAccessibleName(windowTitle());
    }
}

// Does nothing for a window without the "Changes only" box or a report without a Change column.
// Refresh calls it after each new report, so that the box's state applies to the new rows too.
void ReportWindow::ApplyChangeFilter()
{
    const int change = m_model->Report().ColumnIndex("Change");
    if (m_changesOnly == nullptr || change < 0) {
        return;
    }
    m_sorted->SetChangesOnly(m_changesOnly->isChecked());
    ShowRowCount();
}

// Selects the node of a row in the main window through the m_selectNode callback. `row` counts the
// view's rows, after filter and sorting, and is mapped back to the model's row before the report
// is read. The result is true only when the callback found the node; otherwise the status line
// says why not.
bool ReportWindow::ActivateRow(int row)
{
    const reports::Report &report = m_model->Report();
    const int pathColumn = report.ColumnIndex("Path");
    const int changeColumn = report.ColumnIndex("Change");
    if (m_changesOnly == nullptr || row < 0 || row >= m_sorted->rowCount() || pathColumn < 0 ||
        changeColumn < 0) {
        m_status->setText(tr("Only the rows of a comparison by line are in the tree."));
        return false;
    }
    const auto source =
        static_cast<std::size_t>(m_sorted->mapToSource(m_sorted->index(row, 0)).row());
    // Read from the English report: the test below is for the word "added", which the translated
    // copy holds in the program's language.
    const reports::Row &shown = report.rows[source];
    const bool added =
        reports::CellText(shown.cells[static_cast<std::size_t>(changeColumn)]) == "added";
    std::vector<reports::PathStep> path =
        reports::ParsePath(reports::CellText(shown.cells[static_cast<std::size_t>(pathColumn)]));
    // An added part exists only on the other side, so its node is looked for there, if that side
    // has a connection of its own. Rows with any other change are looked for on the first side.
    const std::shared_ptr<ado::Connection> &side = added && m_with ? m_with : m_connection;
    if (added && !path.empty() && !m_withPart.empty()) {
        // For P100 compared with P200, an added row's path begins at P100, but the tree to search
        // begins at P200, so the first step is renamed. With no other part given, both sides start
        // at the same ID and the path stays.
        path.front().id = m_withPart;  // the paths start at the first side's part
    }
    // The order of the tests matters: the callback may be unset, and it is called only with a path
    // of at least one step.
    if (path.empty() || !m_selectNode || !m_selectNode(side, path)) {
        m_status->setText(tr("This row's node is not in the tree of the main window."));
        return false;
    }
    m_status->setText(tr("Selected in the main window."));
    return true;
}

ReportWindow::~ReportWindow() = default;

// Reads and checks the controls, locks some of them, computes the report, shows it and unlocks
// them again. Returns true only when a new report is shown. Input that is refused leaves the
// previous report in place, while a cancelled or failed run empties the table, chart and notes.
bool ReportWindow::Refresh()
{
    // The progress callback handles events during a run, and the level box, check boxes and demand
    // list stay enabled, so their signals can call Refresh again from inside itself. Such a call
    // ends here and does not start a second run.
    if (m_running) {
        return false;
    }
    if (m_busy && m_busy()) {
        m_status->setText(tr("A load is running; refresh when it has ended."));
        return false;
    }
    const std::optional<double> units = PositiveNumber(m_units->text());
    if (!units) {
        m_status->setText(tr("Units: enter a positive number."));
        return false;
    }
    // The units as the window's numbers are shown, whichever separator was typed.
    const QString unitsText = NumberText::General(*units);
    // Replaced only when it differs, so "2.5" becomes "2,5" in a German locale and a matching text
    // is left alone. The run uses the number parsed above, not the rewritten text.
    if (m_units->text() != unitsText)
        m_units->setText(unitsText);
    reports::ReportOptions options;
    options.units = *units;
    options.operations = m_operations != nullptr && m_operations->isChecked();
    if (m_changesOnly != nullptr) {
        // Every row, the unchanged ones too: "Changes only" hides them in the view.
        options.withConnection = m_with;
        options.withPart = m_withPart;
        options.all = true;
        options.summarized = m_summarized->isChecked();
    }
    if (m_bareUnit != nullptr) {
        const reports::TimeUnit choices[] = {reports::TimeUnit::Seconds, reports::TimeUnit::Minutes,
                                             reports::TimeUnit::Hours};
        // The clamp keeps the index inside the array: a combo box without a choice reports -1,
        // which becomes 0, seconds.
        options.bareUnit = choices[std::clamp(m_bareUnit->currentIndex(), 0, 2)];
    }
    if (m_levels != nullptr) {
        options.levels = m_levels->value();
    }
    options.byProduct = m_byProduct != nullptr && m_byProduct->isChecked();
    // An empty demand list leaves options.demand at its default. Input the editor refuses comes
    // back as false with a text for the status line, while an exception goes to a message box.
    // Both return before m_running is set and the controls are locked, so nothing has to be
    // undone.
    if (m_demand != nullptr && m_demand->RowCount() > 0) {
        QString problem;
        try {
            if (!m_demand->Demand(m_part, *units, m_connection, options.demand, problem)) {
                m_status->setText(problem);
                return false;
            }
        } catch (const std::exception &e) {
            ShowFailure(e.what());
            return false;
        }
    }
    QElapsedTimer sinceEvents;  // invalid until the events were first handled
    // Holds sinceEvents by reference, so the options with this callback must not be used after
    // Refresh returns.
    options.progress = [this, &sinceEvents](std::int64_t steps) {
        // Handle the events at the first step and then about every 50 ms: repaint, Cancel, the
        // other windows.
        if (!sinceEvents.isValid() || sinceEvents.elapsed() >= 50) {
            m_status->setText(tr("Computing... %1 lines read").arg(steps));
            QApplication::processEvents();
            sinceEvents.restart();
        }
        // Tested after the events, so that a click on Cancel handled just above stops the run at
        // this very step. The exception is the way out of the computation: it unwinds RunReport up
        // to the handler below.
        if (m_cancelRequested) {
            throw ReportCancelled();
        }
    };

    // Set before RunReport can call the callback: the guard at the top, Cancel and closeEvent all
    // go by this flag. The cancel flag is reset with it, or a request from an earlier run would
    // stop this one at its first step.
    m_running = true;
    m_cancelRequested = false;
    // The casts give the braced list one element type, without which the loop does not compile.
    // The same controls are enabled again below, whichever way the run ends, so both lists must be
    // kept alike.
    for (QWidget *control : {static_cast<QWidget *>(m_refresh), static_cast<QWidget *>(m_copy),
                             static_cast<QWidget *>(m_export), static_cast<QWidget *>(m_print),
                             static_cast<QWidget *>(m_units)}) {
        control->setEnabled(false);
    }
    if (m_exportChart != nullptr) {
        m_exportChart->setEnabled(false);
    }
    m_cancel->setEnabled(true);
    m_status->setText(tr("Computing..."));
    bool done = false;
    try {
        reports::Report report = reports::RunReport(m_kind, m_connection, m_part, options);
        m_model->SetReport(std::move(report));
        std::string notes;
        for (const std::string &note : m_model->Shown().notes) {
            notes += note + "\n";
        }
        m_notes->setPlainText(QString::fromStdString(notes));
        // Must come after SetReport, because the kinds and the shortage box are offered by the
        // rows now in the model.
        OfferFilters();
        if (m_chart != nullptr) {
            // Drawn from the English report, whose column names ChartOf needs, and from its full
            // set of rows: the filter does not change the chart in the window, while an exported
            // or printed chart is made from the filtered rows.
            m_chart->SetChart(ReportTranslation::Chart(m_model->Report()));
        }
        m_view->resizeColumnsToContents();
        ApplyChangeFilter();
        // ApplyChangeFilter shows the count only for a comparison; for the other reports this call
        // replaces "Computing..." in the status line.
        ShowRowCount();
        done = true;
    } catch (const ReportCancelled &) {
        // An empty report takes the previous rows away, so that the table, Copy and the exports
        // hold nothing from an earlier run beside "Cancelled.". ReportCancelled has no base class,
        // so the handler for std::exception does not take it for a failure and no message box
        // appears.
        m_model->SetReport({});
        if (m_chart != nullptr) {
            m_chart->SetChart(std::nullopt);
        }
        m_notes->clear();
        m_status->setText(tr("Cancelled."));
    } catch (const std::exception &e) {
        m_model->SetReport({});
        if (m_chart != nullptr) {
            m_chart->SetChart(std::nullopt);
        }
        m_notes->clear();
        m_status->setText(tr("Failed."));
        ShowFailure(e.what());
    }
    // Must be false before the delayed close below, since closeEvent refuses to close while it is
    // set.
    m_running = false;
    for (QWidget *control : {static_cast<QWidget *>(m_refresh), static_cast<QWidget *>(m_copy),
                             static_cast<QWidget *>(m_export), static_cast<QWidget *>(m_print),
                             static_cast<QWidget *>(m_units)}) {
        control->setEnabled(true);
    }
    if (m_exportChart != nullptr) {
        m_exportChart->setEnabled(true);
    }
    m_cancel->setEnabled(false);
    if (m_closeRequested) {
        // The window was closed while computing; it goes now that nothing runs inside it.
        QTimer::singleShot(0, this, &QWidget::close);
    }
    return done;
}

// Only sets a flag; the run ends when the progress callback next looks at it, and until then the
// window stays locked. Without a run there is nothing to cancel and the call has no effect.
void ReportWindow::Cancel()
{
    if (m_running) {
        m_cancelRequested = true;
    }
}

// A close during a run comes from the event handling inside Refresh, whose code still needs this
// object. The event is therefore ignored, the run is told to stop, and Refresh closes the window
// once it has ended.
void ReportWindow::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        m_cancelRequested = true;
        m_closeRequested = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void ReportWindow::ShowFailure(const std::string &description)
{
    m_messageBoxes.Show(windowTitle().toStdString() + ": " + description,
                        MainModule::MsgBoxStyle::Exclamation);
}

// Rebuilds the list of kinds for the rows of a new report and keeps the user's choice where it
// still occurs. If "manufactured" was chosen and the new report has none, findData gives -1, the
// list goes back to index 0 and the filter is lifted.
void ReportWindow::OfferFilters()
{
    const QString kind = m_sorted->Kind();
    // Without the blocker, clear() and the first addItem would signal a changed index, and the
    // connected handler would drop the chosen kind. Because the handler stays silent, SetKind is
    // called by hand below.
    const QSignalBlocker quiet(m_filterKind);
    m_filterKind->clear();
    m_filterKind->addItem(tr("All kinds"));
    // Shown in the language, filtered by the report's own (English) word.
    for (const QString &each : m_sorted->Kinds())
        m_filterKind->addItem(Language::Text("Reports", each.toStdString()), each);
    const int found = kind.isEmpty() ? 0 : m_filterKind->findData(kind);
    m_filterKind->setCurrentIndex(std::max(found, 0));
    m_sorted->SetKind(found > 0 ? kind : QString());
    m_filterKind->setEnabled(m_sorted->HasKinds());
    m_shortageOnly->setVisible(m_sorted->HasShortage());
}

// With a filter active, 12 rows left of 40 read "12 of 40 rows (filtered)"; otherwise only the one
// number is shown.
void ReportWindow::ShowRowCount()
{
    if (m_sorted->Active()) {
        m_status->setText(
            tr("%1 of %2 rows (filtered)").arg(m_sorted->rowCount()).arg(m_model->rowCount()));
    } else {
        m_status->setText(tr("%1 rows").arg(m_sorted->rowCount()));
    }
}

// Builds the report as the user sees it: title, columns and notes of the source, and its rows in
// the order and choice of the view. The English and the translated copy share their row numbers,
// so one mapping serves both, and two calls in a row give reports whose rows match pair by pair.
reports::Report ReportWindow::ShownReport(bool translated) const
{
    const reports::Report &source = translated ? m_model->Shown() : m_model->Report();
    reports::Report shown = source;
    // The title names the filter, so that a copied, printed or exported extract is not mistaken
    // for the whole report.
    if (m_sorted->Active())
        shown.title += translated
                           ? tr(" (filtered: %1)").arg(m_sorted->Description(true)).toStdString()
                           : " (filtered: " + m_sorted->Description().toStdString() + ")";
    shown.rows.clear();
    for (int row = 0; row < m_sorted->rowCount(); ++row) {
        const int sourceRow = m_sorted->mapToSource(m_sorted->index(row, 0)).row();
        shown.rows.push_back(source.rows[static_cast<std::size_t>(sourceRow)]);
    }
    return shown;
}

void ReportWindow::Copy()
{
    // As the view shows them: a spreadsheet of the user's locale reads its own separator.
    QApplication::clipboard()->setText(QString::fromStdString(reports::TabSeparated(
        ShownReport(true), [](double value) { return NumberText::General(value).toStdString(); })));
}

// Writes the rows shown in one of the shared formats. Exceptions end here: the user gets a message
// box and the caller false.
bool ReportWindow::Export(const reports::ExportFormat &format, const QString &path)
{
    try {
        reports::CsvOptions options;
        options.heading = true;
        // Programs read CSV and JSON by their English names; people read the others.
        const bool forPeople =
            std::string_view(format.name) != "csv" && std::string_view(format.name) != "json";
        reports::Report shown = ShownReport(forPeople);
        // KeepChangeWords copies cell by cell and needs equal rows in equal order, which holds
        // because both reports come from the same view without an event in between.
        if (forPeople && std::string_view(format.name) == "xlsx")
            // A workbook is filtered by the Change column's own words, as CSV is read by them.
            ReportTranslation::KeepChangeWords(shown, ShownReport());
        reports::WriteExport(format, shown, path.toStdString(), options);
    } catch (const std::exception &e) {
        ShowFailure(e.what());
        return false;
    }
    return true;
}

bool ReportWindow::ExportCsv(const QString &path)
{
    // Relies on the list of formats having an entry of this name, as ExportXlsx does for "xlsx".
    return Export(*reports::ExportFormatNamed("csv"), path);
}

bool ReportWindow::ExportXlsx(const QString &path)
{
    return Export(*reports::ExportFormatNamed("xlsx"), path);
}

// Writes the report as shown and, after it, the assembly sheets. These are cut from the whole
// report, so a filter in the window shortens the first but not the others.
bool ReportWindow::ExportXlsxSheets(const QString &path)
{
    try {
        // The sheets are cut from the English report (its column names), then shown translated.
        std::vector<reports::XlsxSheet> sheets = reports::AssemblySheets::Of(m_model->Report());
        for (reports::XlsxSheet &sheet : sheets) {
            // Translated may build a new title from the catalogue's pattern and the report's part,
            // which would replace the sheet's own. That title is therefore translated separately
            // first and put back afterwards.
            const std::string title = Language::Bytes("Reports", sheet.report.title);
            sheet.report = ReportTranslation::Translated(sheet.report);
            sheet.report.title = title;
        }
        reports::WriteXlsxSheets(ShownReport(true), sheets, path.toStdString());
    } catch (const std::exception &e) {
        ShowFailure(e.what());
        return false;
    }
    return true;
}

bool ReportWindow::ExportPdf(const QString &path)
{
    try {
        const reports::Report report = ShownReport(true);
        reports::CheckNumbers(report);
        // Laid out in memory, then written whole under a private name (QPdfWriter would open
        // the target itself, through any link planted there).
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The writer has a block of its own, so that it is done with the buffer before the
            // bytes are taken from it.
            QPdfWriter writer(&buffer);
            writer.setResolution(1200);
            writer.setTitle(QString::fromStdString(report.title));
            writer.setCreator(QStringLiteral("Vantorel"));
            if (!ReportPrinter::Print(report, writer, ReportTranslation::Chart(ShownReport()))) {
                // Caught by this function's own handler, so a failed layout ends like a failed
                // write: a message, false, and no write to the target.
                throw std::runtime_error("Cannot write " + path.toStdString() +
                                         ": the pages cannot be laid out.");
            }
        }
        reports::WholeFile::Write(path.toStdString(), buffer.data().toStdString());
    } catch (const std::exception &e) {
        ShowFailure(e.what());
        return false;
    }
    return true;
}

// Asks ChartOf with a report that has a name but no columns or rows. The constructor can thus
// decide on the chart area before anything is computed, as long as ChartOf answers by the name
// alone.
bool ReportWindow::HasChart(reports::ReportKind kind)
{
    reports::Report report;
    report.name = reports::ReportName(kind);
    return reports::ChartOf(report).has_value();
}

// Draws the chart of the rows shown and picks the format by what follows the last point, in any
// case: "a.b.PNG" gives png. A path without a point yields itself as the suffix and is refused
// with the other unknown ones.
bool ReportWindow::ExportChart(const QString &path)
{
    try {
        const std::optional<reports::ReportChart> chart = ReportTranslation::Chart(ShownReport());
        if (!chart) {
            throw std::runtime_error("Cannot write " + path.toStdString() +
                                     ": the report has no chart.");
        }
        const QString suffix = path.section(QLatin1Char('.'), -1).toLower();
        QByteArray bytes;
        if (suffix == QLatin1String("svg")) {
            bytes = BarChartPainter::Svg(*chart);
        } else if (suffix == QLatin1String("png")) {
            bytes = BarChartPainter::Png(*chart);
        } else if (suffix == QLatin1String("pdf")) {
            bytes = BarChartPainter::Pdf(*chart);
        } else {
            throw std::runtime_error("Cannot write " + path.toStdString() +
                                     ": a chart is written as .svg, .png or .pdf.");
        }
        // Empty bytes mean that the drawing failed. Stopping here keeps an existing file from
        // being replaced by an empty one.
        if (bytes.isEmpty()) {
            throw std::runtime_error("Cannot write " + path.toStdString() +
                                     ": the chart cannot be drawn.");
        }
        reports::WholeFile::Write(path.toStdString(), bytes.toStdString());
    } catch (const std::exception &e) {
        ShowFailure(e.what());
        return false;
    }
    return true;
}

void ReportWindow::ExportChartWithDialog(const QString &suffix)
{
    QString path = QFileDialog::getSaveFileName(
        this, tr("Export Chart"),
        QString::fromStdString(reports::ExportFileName(
            std::string(reports::ReportName(m_kind)) + " chart", m_part, suffix.toStdString())),
        tr("%1 files (*.%2)").arg(suffix.toUpper(), suffix));
    if (path.isEmpty()) {
        return;
    }
    // The suffix is more than cosmetic here: ExportChart chooses the format by it, so a name typed
    // without it would be refused.
    if (!path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive)) {
        path += QLatin1Char('.') + suffix;
    }
    ExportChart(path);
}

QString ReportWindow::ExportFileName(const QString &suffix) const
{
    return QString::fromStdString(
        reports::ExportFileName(reports::ReportName(m_kind), m_part, suffix.toStdString()));
}

void ReportWindow::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (!ReportPrinter::Print(ShownReport(true), printer,
                              ReportTranslation::Chart(ShownReport()))) {
        // The macro only marks the text for the translation tables and yields it unchanged, so
        // ShowFailure receives the English words.
        ShowFailure(QT_TRANSLATE_NOOP("Messages", "Cannot print."));
    }
}

// Asks for a path and exports to it; a dismissed dialog writes nothing and shows no message. With
// the suffix "pdf", a typed "P100" becomes "P100.pdf" while "P100.PDF" stays as it is.
void ReportWindow::ExportWithDialog(const QString &filter, const QString &suffix,
                                    const reports::ExportFormat *format)
{
    QString path = QFileDialog::getSaveFileName(this, tr("Export"), ExportFileName(suffix), filter);
    if (path.isEmpty()) {
        return;
    }
    if (!path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive)) {
        path += QLatin1Char('.') + suffix;
    }
    if (format != nullptr) {
        Export(*format, path);
    } else {
        ExportPdf(path);
    }
}
