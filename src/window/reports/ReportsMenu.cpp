/*
 * Builds the report entries of the menu bar and of context menus from the report catalogue, and
 * opens a window for the one chosen. Menu bar entries first find their part or resource through
 * callbacks, while context menu entries already carry theirs; both then go through Open, which
 * checks the connection and the busy state. Reports that compare two sides take a detour through
 * the choice of the other side and OpenComparison. Both routes end in Show, which schedules the
 * first Refresh, so a window must be fully set up before it is handed over. Open windows are
 * tracked by guarded pointers that turn null when a window is deleted.
 */
#include "window/reports/ReportsMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>

#include <algorithm>

#include "language/Language.h"
#include "reports/Compare.h"
#include "reports/ReportCatalogue.h"
#include "start/MainModule.h"
#include "window/shell/MessageBoxes.h"

// The callbacks are kept and called at each opening, so a report uses the part and database
// current at that moment. An empty callback counts as no part or no database. The owner also
// becomes the parent of the report windows and of the comparison dialog.
ReportsMenu::ReportsMenu(QWidget *owner, MessageBoxes &messageBoxes,
                         std::function<std::string()> currentPart,
                         std::function<std::shared_ptr<ado::Connection>()> connection)
    : QObject(owner),
      m_owner(owner),
      m_messageBoxes(messageBoxes),
      m_currentPart(std::move(currentPart)),
      m_connection(std::move(connection))
{
}

QMenu *ReportsMenu::CreateMenu(QWidget *parent)
{
    auto *menu = new QMenu(tr("&Reports"), parent);
    menu->setObjectName(QStringLiteral("mnuReports"));
    for (const reports::ReportEntry &entry : reports::ReportCatalogue()) {
        const reports::ReportKind kind = entry.kind;
        QAction *action = menu->addAction(Language::Text("Reports", entry.menuText), this,
                                          [this, kind] { OpenForCurrent(kind); });
        // The context menu entries get no shortcut, as the same key on two active actions would be
        // ambiguous to Qt.
        action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
    }
    return menu;
}

// Only catalogue entries with a context text are offered, sorted by their context order rather
// than by catalogue position.
void ReportsMenu::AddNodeEntries(QMenu &menu, const std::string &part)
{
    std::vector<const reports::ReportEntry *> entries;
    for (const reports::ReportEntry &entry : reports::ReportCatalogue()) {
        if (entry.contextText != nullptr) {
            entries.push_back(&entry);
        }
    }
    // Stable, so entries of equal order keep their catalogue sequence: orders 2, 1, 2 give the
    // second entry, then the first, then the third.
    std::stable_sort(entries.begin(), entries.end(), [](const auto *a, const auto *b) {
        return a->contextOrder < b->contextOrder;
    });
    for (const reports::ReportEntry *entry : entries) {
        const reports::ReportKind kind = entry->kind;
        // The part is captured by value because the action may fire after the caller's string is
        // gone.
        menu.addAction(Language::Text("Reports", entry->contextText), this,
                       [this, kind, part] { Open(kind, part); });
    }
}

void ReportsMenu::AddResourceEntries(QMenu &menu, const std::string &resource)
{
    for (const reports::ReportEntry &entry : reports::ReportCatalogue()) {
        // Wrapped in std::string to compare the characters; == on two char pointers would compare
        // addresses.
        if (entry.argument != nullptr && std::string(entry.argument) == "RES") {
            const reports::ReportKind kind = entry.kind;
            menu.addAction(Language::Text("Reports", entry.menuText).remove(QLatin1Char('&')), this,
                           [this, kind, resource] { Open(kind, resource); });
        }
    }
}

// The entry's argument decides what is needed: none opens with an empty part, "RES" takes the
// current resource, and anything else takes the current part. A missing value ends in a message
// and no window.
void ReportsMenu::OpenForCurrent(reports::ReportKind kind)
{
    const char *argument = reports::CatalogueEntry(kind).argument;
    if (argument == nullptr) {
        Open(kind, std::string());
        return;
    }
    if (std::string(argument) == "RES") {
        const std::string resource = m_currentResource ? m_currentResource() : std::string();
        if (resource.empty()) {
            m_messageBoxes.Show(QT_TRANSLATE_NOOP("Messages",
                                                  "Choose a resource in the resource list of "
                                                  "an operation first."),
                                MainModule::MsgBoxStyle::Exclamation);
            return;
        }
        Open(kind, resource);
        return;
    }
    const std::string part = m_currentPart ? m_currentPart() : std::string();
    if (part.empty()) {
        m_messageBoxes.Show(
            QT_TRANSLATE_NOOP("Messages", "Load a piece list or choose a part first."),
            MainModule::MsgBoxStyle::Exclamation);
        return;
    }
    Open(kind, part);
}

// Returns nullptr when no window was opened: no database, a load in progress, or the choice of the
// other side cancelled. For a resource report, `part` holds the resource.
ReportWindow *ReportsMenu::Open(reports::ReportKind kind, const std::string &part)
{
    std::shared_ptr<ado::Connection> connection = m_connection ? m_connection() : nullptr;
    if (!connection) {
        m_messageBoxes.Show(QT_TRANSLATE_NOOP("Messages", "No database is open."),
                            MainModule::MsgBoxStyle::Exclamation);
        return nullptr;
    }
    if (m_busy && m_busy()) {
        m_messageBoxes.Show(QT_TRANSLATE_NOOP("Messages", "Wait until the load has ended."),
                            MainModule::MsgBoxStyle::Exclamation);
        return nullptr;
    }
    if (reports::CatalogueEntry(kind).comparesTwo) {
        std::optional<CompareDialog::Choice> other;
        // When set, this callback replaces the dialog; an empty result from either means
        // cancelled.
        if (m_askOtherSide) {
            other = m_askOtherSide(part);
        } else {
            CompareDialog dialog(part, QString::fromStdString(reports::SideName(*connection)),
                                 m_owner);
            if (dialog.exec() == QDialog::Accepted) {
                other = dialog.Chosen();
            }
        }
        return other ? OpenComparison(kind, part, *other) : nullptr;
    }
    return Show(new ReportWindow(kind, part, std::move(connection), m_messageBoxes, m_owner));
}

// Asks for the connection and the busy state again, since both may have changed while the dialog
// ran its event loop. Both sides are checked before the window is created, so a failure leaves
// nothing to clean up.
ReportWindow *ReportsMenu::OpenComparison(reports::ReportKind kind, const std::string &part,
                                          const CompareDialog::Choice &other)
{
    std::shared_ptr<ado::Connection> connection = m_connection ? m_connection() : nullptr;
    if (!connection) {
        m_messageBoxes.Show("No database is open.", MainModule::MsgBoxStyle::Exclamation);
        return nullptr;
    }
    if (m_busy && m_busy()) {
        m_messageBoxes.Show("Wait until the load has ended.", MainModule::MsgBoxStyle::Exclamation);
        return nullptr;
    }
    std::shared_ptr<ado::Connection> with;
    // An empty part means the same part on the other side, as when one part is compared between
    // two databases.
    const std::string otherPart = other.part.empty() ? part : other.part;
    try {
        if (!other.database.empty()) {
            with = MainModule::OpenConnection(MainModule::ConnectionStringForFile(other.database));
        }
        // `with` stays null when no other database was chosen, and the check then falls back to
        // this connection. With part A against part B and no other database, both A and B are
        // looked up here.
        for (const auto &[side, id] : {std::pair{connection, part}, std::pair{with, otherPart}}) {
            const std::shared_ptr<ado::Connection> &database = side ? side : connection;
            if (!reports::PartKnown(database, id)) {
                m_messageBoxes.Show("Part " + id + " is not in " + database->DataSource() + ".",
                                    MainModule::MsgBoxStyle::Exclamation);
                return nullptr;
            }
        }
    } catch (const std::exception &e) {
        m_messageBoxes.Show(e.what(), MainModule::MsgBoxStyle::Exclamation);
        return nullptr;
    }
    auto *window = new ReportWindow(kind, part, connection, m_messageBoxes, m_owner);
    // An equal part is passed as empty, and a null `with` stands for the same database, as
    // SetOtherSide expects.
    window->SetOtherSide(with, otherPart == part ? std::string() : otherPart);
    window->SetNodeSelector([this](const std::shared_ptr<ado::Connection> &side,
                                   const std::vector<reports::PathStep> &path) {
        // Only the database shown has the tree; the other side's rows are not in it.
        const std::shared_ptr<ado::Connection> shown = m_connection ? m_connection() : nullptr;
        // The shown connection is fetched at each call and compared by pointer, so after the main
        // window switches databases a row of the earlier one is refused.
        return side && side == shown && m_selectNode && m_selectNode(path);
    });
    return Show(window);
}

ReportWindow *ReportsMenu::Show(ReportWindow *window)
{
    // The window gets its own copy of the callback, so a later change of m_busy does not reach
    // windows already open.
    window->SetBusyCheck(m_busy);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QPointer<ReportWindow> guard(window);
    // Zero delay runs Refresh from the event loop, after Show has returned, so the caller gets its
    // pointer before the report is computed. With the window as context, the call is dropped if
    // the window is destroyed first.
    QTimer::singleShot(0, window, [guard] {
        if (guard) {
            guard->Refresh();
        }
    });
    // Windows delete themselves on close and leave null pointers behind; clearing them at each
    // opening keeps the list from growing.
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), nullptr), m_windows.end());
    m_windows.emplace_back(window);
    return window;
}

// Skips windows closed since the last opening, whose null entries are still in the list.
std::vector<ReportWindow *> ReportsMenu::Windows() const
{
    std::vector<ReportWindow *> open;
    for (const QPointer<ReportWindow> &window : m_windows) {
        if (window) {
            open.push_back(window.data());
        }
    }
    return open;
}
