#pragma once

class QMenu;
class QWidget;

/// Help > Language: "As the Desktop Says" (the user's languages, LANGUAGE, LC_ALL, ...) or one
/// of the program's languages by its own name. The choice is kept in the settings
/// (Language::SetSetting) and the program speaks it from its next start; the menu says so.
class LanguageMenu
{
public:
    /// The menu, checked at the kept choice, owned by `parent`.
    static QMenu *Create(QWidget *parent);
};
