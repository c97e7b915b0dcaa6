// The viewer's entry: a Qt application whose platform layer MainModule starts up through.

#include <QApplication>
#include <QIcon>

#include "start/MainModule.h"
#include "window/AppPlatform.h"
#include "window/ApplicationInfo.h"
#include "window/QtMessageBoxes.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationInfo::Title());
    // Desktops match the window with its desktop entry and installed icon by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(VANTOREL_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(VANTOREL_APP_ID)));

    QtMessageBoxes messageBoxes;
    AppPlatform platform(messageBoxes);
    MainModule::SetPlatform(&platform);

    if (!MainModule::Main()) {
        // The failure has been reported; let go of whatever start-up had opened.
        MainModule::AppShutdown();
        return 1;
    }
    return QApplication::exec();
}
