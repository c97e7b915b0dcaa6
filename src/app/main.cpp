// The viewer's entry: a Qt application whose platform layer MainModule starts up through.

#include <QApplication>

#include "start/MainModule.h"
#include "window/AppPlatform.h"
#include "window/ApplicationInfo.h"
#include "window/QtMessageBoxes.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationInfo::Title());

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
