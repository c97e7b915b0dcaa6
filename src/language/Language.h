#pragma once

#include <QString>
#include <QStringList>
#include <string>

/// The language the program speaks: English (the texts as written in the sources), German or
/// French. It follows the user's languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as
/// QLocale::system().uiLanguages() gives them) unless the user chose one (Help > Language, kept
/// in the settings under "language"). The first of the user's languages that the program has
/// wins; English when none of them is German or French.
class Language
{
public:
    /// "en", "de", "fr": the languages the program has, English first.
    static QStringList Available();
    /// The name of `language` in itself ("English", "Deutsch", "Français").
    static QString NativeName(const QString &language);
    /// The language to speak: `chosen` when it is one of Available(), otherwise the first of
    /// `userLanguages` ("de-DE", "fr_CH", "C") whose language is; "en" when none is.
    static QString Choose(const QString &chosen, const QStringList &userLanguages);
    /// Choose(chosen, QLocale::system().uiLanguages()).
    static QString FromEnvironment(const QString &chosen = QString());
    /// The language kept in the settings by Help > Language; empty for "as the desktop says".
    static QString Setting();
    /// Keeps `language` (empty: as the desktop says) for the next start.
    static void SetSetting(const QString &language);

    /// Speaks `language` from now on: loads the program's translation from the resources and
    /// Qt's own (qtbase_<language>.qm from QLibraryInfo::TranslationsPath) and, when an
    /// application object exists, installs both in it, replacing an earlier language's. English
    /// (or a language it does not have) removes them. A missing Qt translation leaves Qt's
    /// dialogs in English; returns false only when the program's own translation cannot be
    /// loaded (a build without it), and the program then speaks English.
    static bool Use(const QString &language);
    /// The language Use() set last; "en" before.
    static QString Current();
    /// `english` in the current language, for texts made by the layers without Qt: the text
    /// marked with VANTOREL_TEXT(context, ...) itself, or a composed one that matches one of
    /// MessageTemplates' patterns (its parts put into the translated pattern, each translated
    /// when it is a known text too). An unknown text, and every text in English, comes back as
    /// it is.
    static QString Text(const char *context, const std::string &english);
    /// Text() as UTF-8, for the command-line tools' output.
    static std::string Bytes(const char *context, const std::string &english);
};
