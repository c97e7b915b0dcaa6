/*
 * Puts the program's title and version, the database handed in and the list of libraries into one
 * text, and shows that text in a modal box. Show takes its words from Text, so the text can also
 * be had without opening a window. Nothing is kept between calls: the caller passes path and
 * format each time.
 */
#include "window/shell/AboutBox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>

#include "start/CommandLine.h"
#include "start/MainModule.h"
#include "window/shell/ApplicationInfo.h"

QString AboutBox::Text(const QString &databasePath, const QString &format)
{
    QStringList lines;
    lines << ApplicationInfo::Title() + QStringLiteral(" ") +
                 QString::fromStdString(CommandLine::Version());
    lines << QCoreApplication::translate("AboutBox",
                                         "A read-only viewer for manufacturing product databases.");
    lines << QString();
    // With an empty path the format is not read, so it may then hold anything.
    if (databasePath.isEmpty()) {
        lines << QCoreApplication::translate("AboutBox", "Database: none open");
    } else {
        lines << QCoreApplication::translate("AboutBox", "Database: %1").arg(databasePath);
        lines << QCoreApplication::translate("AboutBox", "Format: %1").arg(format);
    }
    lines << QString();
    lines << QCoreApplication::translate("AboutBox", "Libraries:");
    // qVersion() gives the version of the Qt library loaded at run time, which may differ from the
    // one compiled against.
    lines
        << QStringLiteral("Qt %1 (Core, Gui, Widgets, Svg), LGPL 3").arg(QLatin1String(qVersion()));
    for (const ado::LibraryInfo &library : MainModule::DataAccessLibraries())
        lines << QString::fromStdString(library.name + " " + library.version + ", " +
                                        library.licence);
    return lines.join(QLatin1Char('\n'));
}

void AboutBox::Show(QWidget *parent, const QString &databasePath, const QString &format)
{
    QMessageBox box(
        QMessageBox::Information,
        QCoreApplication::translate("AboutBox", "About %1").arg(ApplicationInfo::Title()),
        Text(databasePath, format), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("AboutBox"));
    // Left to itself the box guesses the format; text taken for rich text would lose its line
    // breaks.
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}
