#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "reports/ReportKind.h"
#include "reports/ReportOptions.h"
#include "window/reports/ReportTableModel.h"

class MessageBoxes;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace ado {
class Connection;
}
namespace reports {
struct ExportFormat;
}

/// One report of one part in a window of its own (non-modal), titled as its entry of
/// reports::ReportCatalogue() says: the units field (and the options the entry takes: the unit
/// of bare numbers, whether operations are listed), a table with columns that sort by value when
/// their header is clicked, the notes, and the buttons Copy, Export (the formats of
/// reports::ExportFormats() offered in the window, CSV and XLSX, then PDF) and Print. The report is
/// computed on the user-interface thread with the events handled between steps, so the window stays
/// live and Cancel stops it.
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
    /// Returns false when the units are not a positive number (said in the status line), when
    /// the report failed (message box) or was cancelled; the table is then empty. Does nothing
    /// while running.
    bool Refresh();
    /// Stops a running Refresh at its next step.
    void Cancel();
    bool IsRunning() const { return m_running; }
    /// While `busy` answers true, Refresh does not run and says so in the status line.
    void SetBusyCheck(std::function<bool()> busy) { m_busy = std::move(busy); }

    /// Puts the rows, in the view's order, on the clipboard: tab-separated, header row first,
    /// numbers as the view shows them (in the user's locale, for pasting into a spreadsheet of
    /// that locale; the files keep '.').
    void Copy();
    /// The shown report with its rows in the view's current order: in English as computed
    /// (what CSV and JSON write), or `translated` as the view shows it (ReportTranslation).
    reports::Report ShownReport(bool translated = false) const;
    /// Write the shown report to `path` in `format` (or in CSV, XLSX, PDF), whole or not at all
    /// (reports::WholeFile); false after a message box saying why not (the file and the
    /// reason). CSV and XLSX carry the title, the part and the units above the table, as the PDF
    /// does; CSV texts a spreadsheet would run are neutralised.
    bool Export(const reports::ExportFormat &format, const QString &path);
    bool ExportCsv(const QString &path);
    bool ExportXlsx(const QString &path);
    bool ExportPdf(const QString &path);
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
    QLabel *StatusLine() const { return m_status; }
    const ReportTableModel &Model() const { return *m_model; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    /// Asks for the file and writes it in `format`, or as PDF when `format` is nullptr.
    void ExportWithDialog(const QString &filter, const QString &suffix,
                          const reports::ExportFormat *format);
    void ShowFailure(const std::string &description);

    reports::ReportKind m_kind;
    std::string m_part;
    std::shared_ptr<ado::Connection> m_connection;
    MessageBoxes &m_messageBoxes;

    QLineEdit *m_units = nullptr;
    QComboBox *m_bareUnit = nullptr;
    QCheckBox *m_operations = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_print = nullptr;
    QTableView *m_view = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QLabel *m_status = nullptr;
    ReportTableModel *m_model = nullptr;
    QSortFilterProxyModel *m_sorted = nullptr;

    std::function<bool()> m_busy;
    bool m_running = false;
    bool m_cancelRequested = false;
    bool m_closeRequested = false;
};
