#pragma once

class QWidget;

/// The main window's size, place and maximised state, kept between runs with QSettings in the
/// same settings file as RecentFiles ($XDG_CONFIG_HOME/Vantorel/vantorel.ini), so that the
/// window opens as the user left it; the first start keeps the size the window is created with.
///
/// Nothing here fails: settings that are missing, unreadable or damaged leave the window as it
/// is (the toolkit also keeps a restored window on a screen that exists), settings that cannot be
/// written keep nothing.
class WindowPlacement
{
public:
    /// Gives the hidden `window` the size, place and state kept last. Returns whether any were.
    static bool Restore(QWidget &window);
    /// Keeps the size, place and state of `window` (of a maximised one also its normal size).
    static void Save(const QWidget &window);
};
