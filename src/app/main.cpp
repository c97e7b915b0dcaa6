// The viewer's entry: the command line first (no display needed for --help and --version), then
// a Qt application whose platform layer MainModule starts up through.

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "language/Language.h"
#include "start/CommandLine.h"
#include "start/MainModule.h"
#include "window/frmMain.h"
#include "window/shell/AppPlatform.h"
#include "window/shell/ApplicationInfo.h"
#include "window/shell/ForeignDestroyFilter.h"
#include "window/shell/QtMessageBoxes.h"

int main(int argc, char *argv[])
{
    const CommandLine line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    // The help and the command line's messages speak the user's language too.
    if (line.GetAction() != CommandLine::Action::Run)
        Language::Use(Language::FromEnvironment(Language::Setting()));
    switch (line.GetAction()) {
        case CommandLine::Action::Help:
            std::cout << Language::Bytes("CommandLine", CommandLine::HelpText()) << std::flush;
            return 0;
        case CommandLine::Action::Version:
            std::cout << CommandLine::VersionText() << std::flush;
            return 0;
        case CommandLine::Action::Error:
            std::cerr << Language::Bytes("CommandLine", line.Error()) << std::endl;
            return CommandLine::ExitUsage;
        case CommandLine::Action::Run:
            break;
    }

    // Qt's own options (-platform, -style, ...) are refused above; its environment variables
    // (QT_QPA_PLATFORM, ...) still apply. Only the program name reaches QApplication.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(ApplicationInfo::Title());
    // Desktops match the window with its desktop entry and installed icon by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(VANTOREL_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(VANTOREL_APP_ID)));
    QApplication::setApplicationVersion(QString::fromStdString(CommandLine::Version()));
    // Before any window or dialog: the user's language, or the one chosen in Help > Language.
    Language::Use(Language::FromEnvironment(Language::Setting()));

    std::optional<std::string> file = line.File();
    if (!file && line.Ask()) {
        const QString chosen =
            QFileDialog::getOpenFileName(nullptr, ApplicationInfo::OpenDialogTitle(), QString(),
                                         ApplicationInfo::DatabaseFileFilter());
        if (chosen.isEmpty())
            return 0;
        file = QFile::encodeName(chosen).toStdString();
    }

    QtMessageBoxes messageBoxes;
    AppPlatform platform(messageBoxes);
    MainModule::SetPlatform(&platform);

    const bool started = file ? MainModule::Main(*file) : MainModule::Main();
    if (!started) {
        // The failure has been reported; let go of whatever start-up had opened.
        MainModule::AppShutdown();
        return 1;
    }
    if (file && platform.MainForm())
        platform.MainForm()->RememberDatabase();
    ForeignDestroyFilter destroyed(platform.MainForm());
    app.installNativeEventFilter(&destroyed);
    return QApplication::exec();
}
