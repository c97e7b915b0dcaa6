// bench_startup: from process start to the shown main window on the demo database beside the
// executable, against a bare Qt window started and shown the same way. Each child quits from a
// zero timer once its window is shown; the driver times spawn to exit and takes medians.
//
//   bench_startup [--reps N]   driver
//   bench_startup --app        what the viewer's main() does, then quit
//   bench_startup --bare       a QApplication with one shown QWidget, then quit

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Measure.h"
#include "Report.h"
#include "start/MainModule.h"
#include "window/shell/AppPlatform.h"
#include "window/shell/ApplicationInfo.h"
#include "window/shell/QtMessageBoxes.h"

namespace {

int RunApp(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationInfo::Title());
    QtMessageBoxes messageBoxes;
    AppPlatform platform(messageBoxes);
    MainModule::SetPlatform(&platform);
    if (!MainModule::Main()) {
        MainModule::AppShutdown();
        return 1;
    }
    QTimer::singleShot(0, &app, [] {
        MainModule::AppShutdown();
        QApplication::quit();
    });
    const int status = QApplication::exec();
    MainModule::SetPlatform(nullptr);
    return status;
}

int RunBare(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    QTimer::singleShot(0, &app, [] { QApplication::quit(); });
    return QApplication::exec();
}

}  // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--app")
        return RunApp(argc, argv);
    if (mode == "--bare")
        return RunBare(argc, argv);

    int reps = 15;
    if (mode == "--reps" && argc > 2)
        reps = std::max(1, std::atoi(argv[2]));
    const std::string self = bench::ExecutableDir() + "/bench_startup";
    const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
    std::vector<double> app, bare;
    for (int r = 0; r < reps; ++r) {
        const bench::ChildRun a = bench::RunChild({self, "--app"}, env);
        const bench::ChildRun b = bench::RunChild({self, "--bare"}, env);
        if (!a.started || a.exitCode != 0 || !b.started || b.exitCode != 0) {
            std::fprintf(stderr, "bench_startup: a start-up failed (is qedo.mdb beside %s?)\n",
                         self.c_str());
            return 1;
        }
        app.push_back(a.seconds);
        bare.push_back(b.seconds);
    }
    const double a = bench::Median(app), b = bench::Median(bare);
    using bench::Report;
    Report::Figure("startup_vs_bare_window", Report::Time(a) + " to the shown window",
                   Report::Time(b) + " bare Qt window", a / b, "<=", 2.0);
    return 0;
}
