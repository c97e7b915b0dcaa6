/*
 * Builds the menu bar once, in the constructor, and turns its actions into signals, so no command
 * is carried out here. Most actions come from AddAction, while the level, column and recent
 * entries are made in loops that capture their number or path. Actions are registered with the
 * window as well as with their menus, and those that must pause during a load are gathered in a
 * separate list. Only Open Recent changes its entries later: SetRecentFiles rebuilds them from the
 * kept list whenever that submenu is about to show.
 */
#include "window/shell/MainMenu.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSignalBlocker>

#include "start/MainModule.h"
#include "window/piecelist/NodeColumns.h"
#include "window/shell/ApplicationInfo.h"
#include "window/shell/LanguageMenu.h"

// `window` must not be null: the registration loop below calls its addAction unchecked.
MainMenu::MainMenu(QWidget *window, const QStringList &recentFiles) : QMenuBar(window)
{
    setObjectName(QStringLiteral("mnuMain"));

    m_file = addMenu(tr("&File"));
    m_file->setObjectName(QStringLiteral("mnuFile"));
    AddAction(m_file, "actOpen", tr("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O),
              &MainMenu::OpenRequested);
    AddAction(m_file, "actOpenServer", tr("Open &Server..."),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &MainMenu::OpenServerRequested);
    m_recent = m_file->addMenu(tr("Open &Recent"));
    m_recent->setObjectName(QStringLiteral("mnuRecent"));
    // A file may vanish while the program runs: its entry is disabled when the menu opens.
    connect(m_recent, &QMenu::aboutToShow, this, [this] { SetRecentFiles(m_recentFiles); });
    m_file->addSeparator();
    AddAction(m_file, "actReload", tr("Re&load"), QKeySequence(Qt::Key_F5),
              &MainMenu::ReloadRequested);
    AddAction(m_file, "actExportPieceList", tr("Export Piece &List..."), QKeySequence(),
              &MainMenu::ExportPieceListRequested);
    m_file->addSeparator();
    AddAction(m_file, "actQuit", tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q),
              &MainMenu::QuitRequested);

    m_view = addMenu(tr("&View"));
    m_view->setObjectName(QStringLiteral("mnuView"));
    // This action and Collapse All are kept in members because their single-key shortcuts are not
    // registered with the window; AttachTreeShortcuts binds them to the tree later.
    m_expandAllBelow =
        AddAction(m_view, "actExpandAllBelow", tr("&Expand All Below"),
                  QKeySequence(Qt::Key_Asterisk), &MainMenu::ExpandAllBelowRequested);
    m_collapseAll = AddAction(m_view, "actCollapseAll", tr("&Collapse All"),
                              QKeySequence(Qt::Key_Slash), &MainMenu::CollapseAllRequested);
    m_levels = m_view->addMenu(tr("Expand to &Level"));
    m_levels->setObjectName(QStringLiteral("mnuExpandToLevel"));
    for (int level = 1; level <= 9; ++level) {
        QAction *action = m_levels->addAction(QStringLiteral("&%1").arg(level));
        action->setObjectName(QStringLiteral("actExpandToLevel%1").arg(level));
        connect(action, &QAction::triggered, this,
                [this, level] { emit ExpandToLevelRequested(level); });
        // Appended in rising order, so level 1 is at index 0 and level 9 at index 8, as
        // ExpandToLevelAction expects.
        m_levelActions.append(action);
    }
    m_columns = m_view->addMenu(tr("Colu&mns"));
    m_columns->setObjectName(QStringLiteral("mnuColumns"));
    // The figure's number is also its index in m_columnActions; ColumnAction and SetColumnsShown
    // rely on that.
    for (int figure = 0; figure < NodeColumns::FigureCount; ++figure) {
        const auto which = NodeColumns::Figure(figure);
        QAction *action = m_columns->addAction(NodeColumns::MenuText(which));
        QString key = NodeColumns::Key(which);
        // A key "quantity" gives the object name "actColumnQuantity". The key must not be empty,
        // as its first character is written to.
        key[0] = key[0].toUpper();
        action->setObjectName(QStringLiteral("actColumn") + key);
        action->setCheckable(true);
        // toggled also fires when code changes the check mark, which is why SetColumnsShown blocks
        // signals.
        connect(action, &QAction::toggled, this,
                [this, figure](bool shown) { emit ColumnToggled(figure, shown); });
        m_columnActions.append(action);
    }
    m_view->addSeparator();
    AddAction(m_view, "actFind", tr("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F),
              &MainMenu::FindRequested);
    AddAction(m_view, "actFindNext", tr("Find &Next"), QKeySequence(Qt::Key_F3),
              &MainMenu::FindNextRequested);
    AddAction(m_view, "actFindPrevious", tr("Find &Previous"), QKeySequence(Qt::SHIFT | Qt::Key_F3),
              &MainMenu::FindPreviousRequested);
    m_view->addSeparator();
    AddAction(m_view, "actStructureGraph", tr("Structure &Graph..."),
              QKeySequence(Qt::CTRL | Qt::Key_G), &MainMenu::StructureGraphRequested);

    m_help = addMenu(tr("&Help"));
    m_help->setObjectName(QStringLiteral("mnuHelp"));
    AddAction(m_help, "actAbout", tr("&About %1").arg(ApplicationInfo::Title()),
              QKeySequence(Qt::Key_F1), &MainMenu::AboutRequested);

    m_help->addMenu(LanguageMenu::Create(m_help));

    // Without an ancestor window the shortcuts of a menu bar that is not a main window's act in
    // the window only when its actions belong to the window too.
    for (QMenu *menu : {m_file, m_view, m_help})
        for (QAction *action : menu->actions())
            if (!action->isSeparator() && !action->menu() && action != m_expandAllBelow &&
                action != m_collapseAll)
                window->addAction(action);

    // Unlike the loop above, this one takes in Expand All Below and Collapse All, since they
    // change the tree. Submenus are passed over, so the Columns entries do not wait.
    for (QMenu *menu : {m_file, m_view})
        for (QAction *action : menu->actions())
            if (!action->isSeparator() && !action->menu() &&
                action->objectName() != QLatin1String("actQuit"))
                m_waiting.append(action);

    // Opening levels waits for a load as the other commands that change the tree do.
    m_waiting.append(m_levelActions);

    // These entries are made after the loops above, so SetRecentFiles registers them with the
    // window itself.
    SetRecentFiles(recentFiles);
}

QAction *MainMenu::ColumnAction(int figure) const
{
    // value() gives nullptr for a figure out of range instead of failing.
    return m_columnActions.value(figure);
}

QAction *MainMenu::ExpandToLevelAction(int level) const
{
    // Level 1 reads index 0; level 0 or 10 falls outside the list and gives nullptr.
    return m_levelActions.value(level - 1);
}

void MainMenu::SetColumnsShown(const QList<int> &figures)
{
    for (int figure = 0; figure < m_columnActions.size(); ++figure) {
        // Without the blocker, each changed check mark would come back to the window as
        // ColumnToggled, as if the user had chosen it.
        const QSignalBlocker quiet(m_columnActions[figure]);
        m_columnActions[figure]->setChecked(figures.contains(figure));
    }
}

QAction *MainMenu::AddAction(QMenu *menu, const char *name, const QString &text,
                             const QKeySequence &shortcut, void (MainMenu::*signal)())
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    // Connected signal to signal: the checked flag of triggered is dropped because the target
    // takes no argument.
    connect(action, &QAction::triggered, this, signal);
    return action;
}

QMenu *MainMenu::AddMenu(const QString &title)
{
    auto *menu = new QMenu(title, this);
    AddMenu(menu);
    return menu;
}

void MainMenu::AddMenu(QMenu *menu)
{
    // Inserting before Help's action keeps Help last, and menus added one after another keep their
    // order. The bar does not take ownership here, so the caller's parent for the menu decides its
    // lifetime.
    insertMenu(m_help->menuAction(), menu);
}

QAction *MainMenu::OpenServerPlace() const
{
    return m_recent->menuAction();
}

void MainMenu::SetRecentFiles(const QStringList &files)
{
    // When the submenu opens, `files` is m_recentFiles itself; the assignment then changes
    // nothing.
    m_recentFiles = files;
    QWidget *window = parentWidget();
    // The old entries must leave the window too, or an old and a new action would both claim
    // Ctrl+1 and Qt would treat the key as ambiguous.
    for (QAction *old : m_recent->actions()) {
        if (window)
            window->removeAction(old);
        old->deleteLater();
    }
    m_recent->clear();
    if (files.isEmpty()) {
        QAction *none = m_recent->addAction(tr("(none)"));
        none->setEnabled(false);
        return;
    }
    for (int i = 0; i < files.size(); ++i) {
        const QString &path = files[i];
        const int number = i + 1;
        // The digit is the mnemonic: the first entry reads "&1 <path>", and the tenth "1&0 <path>"
        // answers to 0.
        const QString label = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(path)
                                          : QStringLiteral("1&0 %1").arg(path);
        QAction *entry = m_recent->addAction(label);
        entry->setObjectName(QStringLiteral("actRecent%1").arg(number));
        // The plain path is kept as data because the label carries the number and mnemonic.
        entry->setData(path);
        // A server's text names no file, so the check for existence applies to the other entries
        // only.
        entry->setEnabled(MainModule::NamesServer(path.toStdString()) || QFileInfo::exists(path));
        // The remainder maps entry 1 to Ctrl+1 and entry 10 to Ctrl+0; later entries get no
        // shortcut.
        if (number <= 10)
            entry->setShortcut(QKeySequence(Qt::CTRL | (Qt::Key_0 + number % 10)));
        // `path` is captured by value, since the list it refers to may be replaced before the
        // entry is chosen.
        connect(entry, &QAction::triggered, this, [this, path] { emit OpenRecentRequested(path); });
        if (window)
            window->addAction(entry);
    }
}

void MainMenu::AttachTreeShortcuts(QWidget *tree)
{
    for (QAction *action : {m_expandAllBelow, m_collapseAll}) {
        // Both steps are needed: the context limits the key to widgets holding the action that
        // have the focus, and addAction makes the tree one of them.
        action->setShortcutContext(Qt::WidgetShortcut);
        tree->addAction(action);
    }
}
