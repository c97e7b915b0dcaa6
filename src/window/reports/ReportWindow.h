#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/Compare.h"
#include "reports/ReportKind.h"
#include "reports/ReportOptions.h"
#include "window/reports/ReportTableModel.h"

class ChartView;
class MessageBoxes;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ReportFilter;
class QSpinBox;
class QTableView;
class DemandEditor;

namespace ado {
class Connection;
}
namespace reports {
struct ExportFormat;
}

/// One report of one part in a window of its own (non-modal), titled as its entry of
/// reports::ReportCatalogue() says: the units field (hidden for a report of the whole database,
/// whose entry takes no argument; and the options the entry takes: the unit
/// of bare numbers, whether operations are listed, the levels listed, further products of a
/// mix), a table with columns that sort by value when their header is clicked, the chart of
/// routing totals and summaries below it (ChartView), the notes, and the buttons Copy, Export
/// (the formats of reports::ExportFormats() offered in the window, CSV and XLSX, then PDF),
/// Export Chart (SVG, PNG, PDF; with a chart only) and Print. The report is computed on the
/// user-interface thread with the events handled between steps, so the window stays live and
/// Cancel stops it.
///
/// Below the controls, the filters (ReportFilter): a text (ID or description), a kind where the
/// report has one, "Shortage only" where it has a shortage. Copy, Export and Print take the rows
/// shown; with a filter set the title says which (`... (filtered: kind purchased)`) and the
/// status line how many of the report's rows are shown. With none set the window shows and
/// writes the report as it is.
///
/// A comparison (an entry that compares two, see SetOtherSide) is titled with both sides' names
/// and has the check boxes "Changes only" (on: the unchanged rows are hidden, and neither copied
/// nor exported nor printed) and "Summarized"; its rows are tinted by change
/// (ReportTableModel), and a double-click on a row asks the node selector to select its node in
/// the main window's tree.
///
/// Failures are shown through `messageBoxes` (exclamation icon) with the report's title and
/// the error's description; a report that failed shows no rows rather than wrong ones.
class ReportWindow : public QWidget
{
    Q_OBJECT

public:
    ReportWindow(reports::ReportKind kind, std::string part,
                 std::shared_ptr<ado::Connection> connection, MessageBoxes &messageBoxes,
                 QWidget *parent = nullptr);
    ~ReportWindow() override;

    /// Computes the report again with the current units and options; the units field then
    /// shows the units as the window's numbers are shown (either separator may be typed).
    /// Returns false when the units are not a positive number or a row of the demand list is
    /// wrong (said in the status line, naming the row), when
    /// the report failed (message box) or was cancelled; the table is then empty. Does nothing
    /// while running.
    bool Refresh();
    /// Stops a running Refresh at its next step.
    void Cancel();
    bool IsRunning() const { return m_running; }
    /// While `busy` answers true, Refresh does not run and says so in the status line.
    void SetBusyCheck(std::function<bool()> busy) { m_busy = std::move(busy); }

    /// A comparison: the other side is part `withPart` (empty: the same) in `with` (nullptr:
    /// the same database); the title names both sides, in the program's language. Call before
    /// the first Refresh.
    void SetOtherSide(std::shared_ptr<ado::Connection> with, std::string withPart);
    /// Selects the node of a comparison's row in the main window's tree: the side's database
    /// and the row's path from the top part; false when that database is not the one shown or
    /// the node is not in its tree.
    using NodeSelector = std::function<bool(const std::shared_ptr<ado::Connection> &side,
                                            const std::vector<reports::PathStep> &path)>;
    void SetNodeSelector(NodeSelector selector) { m_selectNode = std::move(selector); }
    /// What a double-click on the view's row `row` does: for a comparison by line, selects the
    /// row's node through the node selector (an added row's in the other side's database,
    /// any other in this one's). False, said in the status line, when it cannot.
    bool ActivateRow(int row);

    /// Puts the rows, in the view's order, on the clipboard: tab-separated, header row first,
    /// numbers as the view shows them (in the user's locale, for pasting into a spreadsheet of
    /// that locale; the files keep '.').
    void Copy();
    /// The shown report with its rows in the view's current order, the rows the filters leave;
    /// with a filter set, its title ends in " (filtered: " + the filters + ")". In English as
    /// computed (what CSV and JSON write), or `translated` as the view shows it
    /// (ReportTranslation).
    reports::Report ShownReport(bool translated = false) const;
    /// Write the shown report to `path` in `format` (or in CSV, XLSX, PDF), whole or not at all
    /// (reports::WholeFile); false after a message box saying why not (the file and the
    /// reason). CSV and XLSX carry the title, the part and the units above the table, as the PDF
    /// does; CSV texts a spreadsheet would run are neutralised. CSV and JSON are written in
    /// English, the others as the view shows them, except a comparison's Change words, which
    /// XLSX keeps in English too ("added", "removed", "changed").
    bool Export(const reports::ExportFormat &format, const QString &path);
    bool ExportCsv(const QString &path);
    bool ExportXlsx(const QString &path);
    bool ExportPdf(const QString &path);
    /// The explosion's workbook with a sheet per sub-assembly (reports::AssemblySheets): the
    /// shown report first, then the sheets of the report in its own order; as Export on
    /// failure. The Export menu's "XLSX, a Sheet per Assembly..." of the explosion window.
    bool ExportXlsxSheets(const QString &path);
    /// Routing totals and the summary: writes the shown report's chart (reports::ChartOf, drawn
    /// by BarChartPainter) to `path` as SVG, PNG or PDF by its suffix, whole or not at all; false
    /// after a message box saying why not (no chart, another suffix, the file and the reason).
    bool ExportChart(const QString &path);
    /// Whether reports of `kind` have a chart, shown below the table and written by Export
    /// Chart (SVG..., PNG..., PDF...).
    static bool HasChart(reports::ReportKind kind);
    /// The chart below the table; nullptr for reports without one.
    ChartView *Chart() const { return m_chart; }
    /// The file name Export offers for `suffix` ("csv"): the part and the report, such as
    /// "PMP-100 summary.csv" (reports::ExportFileName).
    QString ExportFileName(const QString &suffix) const;
    /// Asks for a printer (the platform's print dialog) and prints the shown report.
    void Print();

    reports::ReportKind Kind() const { return m_kind; }
    const std::string &Part() const { return m_part; }
    QTableView *View() const { return m_view; }
    QLineEdit *UnitsField() const { return m_units; }
    QComboBox *BareUnitChooser() const { return m_bareUnit; }
    QCheckBox *OperationsBox() const { return m_operations; }
    /// The levels field of a report that takes levels (nullptr otherwise): -1 shows "All".
    QSpinBox *LevelsField() const { return m_levels; }
    /// The demand list of a report that takes a mix (the summary; nullptr otherwise), and its
    /// check box "Share per product" (a column per product of the mix).
    DemandEditor *Demand() const { return m_demand; }
    QCheckBox *ByProductBox() const { return m_byProduct; }
    QCheckBox *ChangesOnlyBox() const { return m_changesOnly; }
    QCheckBox *SummarizedBox() const { return m_summarized; }
    QLabel *StatusLine() const { return m_status; }
    QLineEdit *FilterField() const { return m_filterText; }
    QComboBox *KindChooser() const { return m_filterKind; }
    QCheckBox *ShortageOnlyBox() const { return m_shortageOnly; }
    const ReportFilter &Filter() const { return *m_sorted; }
    const ReportTableModel &Model() const { return *m_model; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    /// Asks for the file and writes it in `format`, or as PDF when `format` is nullptr.
    void ExportWithDialog(const QString &filter, const QString &suffix,
                          const reports::ExportFormat *format);
    void ExportChartWithDialog(const QString &suffix);
    void ShowFailure(const std::string &description);
    /// Offers the filters the shown report has (its kinds), keeping what still applies.
    void OfferFilters();
    /// The rows line: "12 rows", or "3 of 12 rows (filtered)".
    void ShowRowCount();
    /// Hides the unchanged rows of a comparison while "Changes only" is on.
    void ApplyChangeFilter();

    reports::ReportKind m_kind;
    std::string m_part;
    std::shared_ptr<ado::Connection> m_connection;
    MessageBoxes &m_messageBoxes;

    QLineEdit *m_units = nullptr;
    QComboBox *m_bareUnit = nullptr;
    QCheckBox *m_operations = nullptr;
    QSpinBox *m_levels = nullptr;
    DemandEditor *m_demand = nullptr;
    QCheckBox *m_byProduct = nullptr;
    QCheckBox *m_changesOnly = nullptr;
    QCheckBox *m_summarized = nullptr;
    std::shared_ptr<ado::Connection> m_with;
    std::string m_withPart;
    NodeSelector m_selectNode;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_exportChart = nullptr;
    QTableView *m_view = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QLabel *m_status = nullptr;
    ReportTableModel *m_model = nullptr;
    ReportFilter *m_sorted = nullptr;
    QLineEdit *m_filterText = nullptr;
    QComboBox *m_filterKind = nullptr;
    QCheckBox *m_shortageOnly = nullptr;
    ChartView *m_chart = nullptr;

    std::function<bool()> m_busy;
    bool m_running = false;
    bool m_cancelRequested = false;
    bool m_closeRequested = false;
};
