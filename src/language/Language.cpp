/*
 * Turns English messages into the user's language at run time, even with values already filled in.
 * Use() loads the translators into one shared State. Text() and Bytes() look a message up whole,
 * then match it against patterns built from MessageTemplates(), translate the captured parts and
 * set them into the translated pattern. Without a program translator the English comes back
 * unchanged. A stored choice takes effect by passing Setting() through FromEnvironment() to Use().
 */
#include "language/Language.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>
#include <memory>
#include <vector>

#include "language/MessageTemplates.h"

namespace {

// current is "en" whenever program is null; toolkit may be null beside a loaded program, when Qt's
// own texts could not be loaded.
struct State
{
    QString current = QStringLiteral("en");
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> toolkit;
};

State &Now()
{
    static State state;
    return state;
}

QSettings Store()
{
    // The window's own settings file (WindowPlacement, RecentFiles).
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vantorel"),
                     QStringLiteral("vantorel"));
}

/// "de" of "de-DE", "de_CH.UTF-8" or "de".
QString LanguageOf(const QString &name)
{
    // "de_CH.UTF-8" becomes "de_CH.UTF" at the '-' and "de" at the '_'. The cut at '.' matters for
    // a name without a country: "de.UTF-8" is still "de.UTF" by then.
    QString language = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    return language.section(QLatin1Char('.'), 0, 0).toLower();
}

// Asks the program translator directly, not through QCoreApplication, so it works without an
// application object. An empty answer means there is no translation.
QString Exact(const char *context, const QString &english)
{
    State &state = Now();
    if (!state.program)
        return english;
    const QByteArray key = english.toUtf8();
    const QString translated = state.program->translate(context, key.constData());
    return translated.isEmpty() ? english : translated;
}

/// A pattern's regular expression: its text literally, each %n a lazy group.
struct CompiledTemplate
{
    const char *context;
    const char *pattern;
    QRegularExpression expression;
    std::vector<int> order;  // the %n of each group, in the order they appear
};

const std::vector<CompiledTemplate> &Compiled()
{
    static const std::vector<CompiledTemplate> compiled = [] {
        std::vector<CompiledTemplate> all;
        static const QRegularExpression placeholder(QStringLiteral("%(\\d)"));
        for (const MessageTemplate &entry : MessageTemplates()) {
            const QString pattern = QString::fromUtf8(entry.pattern);
            QString expression = QStringLiteral("^");
            std::vector<int> order;
            qsizetype from = 0;
            for (const QRegularExpressionMatch &match : placeholder.globalMatch(pattern)) {
                expression +=
                    QRegularExpression::escape(pattern.mid(from, match.capturedStart() - from));
                // The anchors ^ and $ make the lazy groups stretch over the whole message. With
                // the pattern "%2 of %1", "3 of 8" captures "3", then "8", and order {2, 1}
                // records which number each belongs to.
                expression += QStringLiteral("(.*?)");
                order.push_back(match.captured(1).toInt());
                from = match.capturedEnd();
            }
            expression += QRegularExpression::escape(pattern.mid(from)) + QStringLiteral("$");
            all.push_back(
                {entry.context, entry.pattern,
                 QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption),
                 std::move(order)});
        }
        return all;
    }();
    return compiled;
}

// The first matching template wins, so the table's order decides between overlapping patterns.
// Captured parts come back here one level deeper; from depth 4 on, only the whole-text lookup is
// made, which bounds the recursion.
QString Translated(const char *context, const QString &english, int depth)
{
    QString exact = Exact(context, english);
    if (exact != english || depth > 3)
        return exact;
    for (const CompiledTemplate &entry : Compiled()) {
        if (qstrcmp(entry.context, context) != 0)
            continue;
        const QRegularExpressionMatch match = entry.expression.match(english);
        if (!match.hasMatch())
            continue;
        // The parts go in by their numbers (a translation may order them otherwise), in one
        // pass over the translated pattern, so that a part holding "%2" stays as it is; a part
        // that is a known text itself ("minutes", "setup time") is translated too.
        QHash<int, QString> parts;
        for (std::size_t i = 0; i < entry.order.size(); ++i)
            parts.insert(entry.order[i],
                         Translated(context, match.captured(static_cast<int>(i) + 1), depth + 1));
        const QString translated = Exact(context, QString::fromUtf8(entry.pattern));
        QString result;
        for (qsizetype at = 0; at < translated.size(); ++at) {
            // digitValue() is -1 for a character that is no digit, and parts has no such key, so
            // the sign in "100%." is copied as it stands.
            if (translated[at] == QLatin1Char('%') && at + 1 < translated.size() &&
                parts.contains(translated[at + 1].digitValue())) {
                result += parts.value(translated[at + 1].digitValue());
                ++at;
            } else {
                result += translated[at];
            }
        }
        return result;
    }
    return english;
}

}  // namespace

QStringList Language::Available()
{
    return {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr")};
}

QString Language::NativeName(const QString &language)
{
    if (language == QLatin1String("de"))
        return QStringLiteral("Deutsch");
    if (language == QLatin1String("fr"))
        return QStringLiteral("Français");
    return QStringLiteral("English");
}

// With nothing chosen, {"it-IT", "fr-CH", "de"} gives "fr": the user's order decides, not that of
// Available().
QString Language::Choose(const QString &chosen, const QStringList &userLanguages)
{
    const QStringList available = Available();
    if (available.contains(chosen))
        return chosen;
    for (const QString &name : userLanguages) {
        QString language = LanguageOf(name);
        if (available.contains(language))
            return language;
    }
    return QStringLiteral("en");
}

QString Language::FromEnvironment(const QString &chosen)
{
    return Choose(chosen, QLocale::system().uiLanguages());
}

QString Language::Setting()
{
    const QString kept = Store().value(QStringLiteral("language")).toString();
    return Available().contains(kept) ? kept : QString();
}

// A language not on offer, an empty string included, removes the entry, so that the system's
// languages decide again.
void Language::SetSetting(const QString &language)
{
    QSettings store = Store();
    if (Available().contains(language))
        store.setValue(QStringLiteral("language"), language);
    else
        store.remove(QStringLiteral("language"));
    store.sync();
}

bool Language::Use(const QString &language)
{
    State &state = Now();
    for (std::unique_ptr<QTranslator> *translator : {&state.program, &state.toolkit}) {
        if (*translator && QCoreApplication::instance())
            QCoreApplication::removeTranslator(translator->get());
        translator->reset();
    }
    // An unknown language counts as English and succeeds. A failed load below also leaves this
    // English state, not the previous language.
    state.current = QStringLiteral("en");
    if (language == QLatin1String("en") || !Available().contains(language))
        return true;

    auto program = std::make_unique<QTranslator>();
    if (!program->load(QStringLiteral(":/i18n/vantorel_") + language + QStringLiteral(".qm")))
        return false;
    auto toolkit = std::make_unique<QTranslator>();
    if (!toolkit->load(QStringLiteral("qtbase_") + language,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        toolkit.reset();
    // Qt searches the translator installed last first, so the program's texts go before Qt's own.
    // Without an application nothing is installed, yet Text() and Bytes() still translate through
    // state.program.
    if (QCoreApplication::instance()) {
        if (toolkit)
            QCoreApplication::installTranslator(toolkit.get());
        QCoreApplication::installTranslator(program.get());
    }
    state.program = std::move(program);
    state.toolkit = std::move(toolkit);
    state.current = language;
    return true;
}

QString Language::Current()
{
    return Now().current;
}

QString Language::Text(const char *context, const std::string &english)
{
    QString text = QString::fromStdString(english);
    if (!Now().program)
        return text;
    return Translated(context, text, 0);
}

std::string Language::Bytes(const char *context, const std::string &english)
{
    if (!Now().program)
        return english;
    return Text(context, english).toStdString();
}
