/*
 * Builds the menu in which the user chooses the program's language, with one checkable entry per
 * available language and one for following the desktop. The stored setting decides which entry
 * starts out checked, and choosing an entry writes the setting back. The menu owns its actions and
 * their group, so they go when it goes.
 */
#include "window/shell/LanguageMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

#include "language/Language.h"

QMenu *LanguageMenu::Create(QWidget *parent)
{
    auto *menu = new QMenu(QCoreApplication::translate("LanguageMenu", "&Language"), parent);
    menu->setObjectName(QStringLiteral("mnuLanguage"));
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    const QString kept = Language::Setting();
    auto add = [&](const QString &text, const QString &language) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QStringLiteral("actLanguage_") +
                              (language.isEmpty() ? QStringLiteral("desktop") : language));
        action->setCheckable(true);
        // An empty setting checks the desktop entry; a stored language that is not among those
        // available leaves every entry unchecked.
        action->setChecked(language == kept);
        group->addAction(action);
        // The language is captured by value because the handler runs long after Create has
        // returned.
        QObject::connect(action, &QAction::triggered, menu,
                         [language] { Language::SetSetting(language); });
    };
    add(QCoreApplication::translate("LanguageMenu", "As the &Desktop Says"), QString());
    for (const QString &language : Language::Available())
        add(Language::NativeName(language), language);
    menu->addSeparator();
    QAction *note = menu->addAction(
        QCoreApplication::translate("LanguageMenu", "A new choice applies from the next start."));
    // Disabled and outside the group, the note can be neither chosen nor checked.
    note->setEnabled(false);
    return menu;
}
