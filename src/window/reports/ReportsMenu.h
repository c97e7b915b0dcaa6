#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/ReportKind.h"
#include "window/reports/ReportWindow.h"

class MessageBoxes;
class QMenu;
class QWidget;

namespace ado {
class Connection;
}

/// The Reports menu of the main window and the report entries of the piece list's context
/// menu. Each entry opens its report for a part in a new ReportWindow (non-modal, owned by the
/// main window, deleted when closed) and computes it once the window is shown.
class ReportsMenu : public QObject
{
    Q_OBJECT

public:
    /// `currentPart` gives the part the Reports menu acts on (the selected node's part, else the
    /// loaded part; empty for none) and `connection` the connection to read.
    ReportsMenu(QWidget *owner, MessageBoxes &messageBoxes,
                std::function<std::string()> currentPart,
                std::function<std::shared_ptr<ado::Connection>()> connection);

    /// A new "Reports" menu: one entry per report of reports::ReportCatalogue() (its menu text
    /// and shortcut), in the catalogue's order. A report of a part opens for the current part, a
    /// report of a resource for the current resource, a report of the whole database (its
    /// entry takes no argument) without either; with no current part or resource an entry says
    /// so in a message box.
    QMenu *CreateMenu(QWidget *parent);
    /// Adds the catalogue's context-menu entries ("Where Used", "Summarize from Here") for `part`
    /// to a context menu.
    void AddNodeEntries(QMenu &menu, const std::string &part);

    /// `currentResource` gives the resource the reports taking one ("RES") act on from the
    /// Reports menu: the one chosen in the details' resource list; empty for none.
    void SetCurrentResource(std::function<std::string()> currentResource)
    {
        m_currentResource = std::move(currentResource);
    }
    /// Adds the entries for the resource `resource` (Resource Use) to a context menu.
    void AddResourceEntries(QMenu &menu, const std::string &resource);

    /// While `busy` answers true (a load runs beside the window, on the same connection), no
    /// report runs: opening or refreshing one says so instead.
    void SetBusyCheck(std::function<bool()> busy) { m_busy = std::move(busy); }

    /// Opens the report of `part` in a new window, shown at once and computed right after;
    /// nullptr, after a message, when there is no connection or a load runs.
    ReportWindow *Open(reports::ReportKind kind, const std::string &part);
    /// The report windows still open.
    std::vector<ReportWindow *> Windows() const;

private:
    void OpenForCurrent(reports::ReportKind kind);

    QWidget *m_owner;
    MessageBoxes &m_messageBoxes;
    std::function<std::string()> m_currentPart;
    std::function<std::string()> m_currentResource;
    std::function<std::shared_ptr<ado::Connection>()> m_connection;
    std::function<bool()> m_busy;
    std::vector<QPointer<ReportWindow>> m_windows;
};
