#include "window/shell/LoadRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <thread>
#include <utility>

#include "window/shell/ApplicationInfo.h"

LoadRunner::LoadRunner(QWidget &window, std::function<void()> interrupt)
    : QObject(&window), m_window(window), m_interrupt(std::move(interrupt))
{
}

LoadRunner::Busy::Busy(LoadRunner &runner, bool holdsControls)
    : m_runner(runner), m_holdsControls(holdsControls)
{
    m_runner.m_running = true;
    m_runner.m_cancel = false;
    m_runner.m_count = 0;
    emit m_runner.Started(m_holdsControls);
}

LoadRunner::Busy::~Busy()
{
    m_runner.m_running = false;
    emit m_runner.Finished(m_holdsControls);
}

bool LoadRunner::Observer::KeepLoading(std::int64_t objectsCreated)
{
    m_runner.m_count.store(objectsCreated, std::memory_order_relaxed);
    if (m_runner.m_hook)
        m_runner.m_hook(Stage::Objects, objectsCreated);
    return !m_runner.CancelRequested();
}

void LoadRunner::ReachedNode(std::int64_t index)
{
    m_count.store(index, std::memory_order_relaxed);
    if (m_hook)
        m_hook(Stage::Tree, index);
}

void LoadRunner::Cancel()
{
    m_cancel = true;
    m_interrupt();
}

bool LoadRunner::CloseAfterLoad()
{
    if (!m_running)
        return false;
    m_closeAfterLoad = true;
    m_cancel = true;
    return true;
}

void LoadRunner::ShowProgress()
{
    m_progress = new QProgressDialog(&m_window);
    m_progress->setObjectName(QStringLiteral("dlgLoadProgress"));
    m_progress->setWindowTitle(ApplicationInfo::Title());
    m_progress->setRange(0, 0);  // the size of a structure is known only once loaded
    m_progress->setMinimumDuration(0);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    connect(m_progress, &QProgressDialog::canceled, this, &LoadRunner::Cancel);
    m_progress->show();
}

void LoadRunner::Run(const std::function<void()> &work, const QString &what, bool quiet)
{
    std::exception_ptr error;
    QEventLoop loop;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        // By the slot's name, not a functor: the call is then made and read inside Qt alone.
        // A functor made on this thread and run on the window's would be memory handed over
        // through Qt's event queue, whose locks the thread sanitizer cannot see.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });

    // A load that ends quickly changes nothing on the screen before it is done (no flash of
    // greyed controls): the window is drawn again when the work ends, or at the first tick
    // after the quiet time, from when on it repaints as usual. The flag comes back whatever
    // happens.
    const bool updates = m_window.updatesEnabled();
    if (quiet)
        m_window.setUpdatesEnabled(false);
    struct RestoreUpdates
    {
        QWidget *window;
        bool updates;
        void operator()() const
        {
            if (window->updatesEnabled() == updates)
                return;
            window->setUpdatesEnabled(updates);
            // A paint request handled while the window was held painted nothing; the toolkit
            // keeps the controls marked for painting but asks for no paint again (it takes
            // one to be on its way), so the screen would keep the old state until a resize.
            // The request is made here: what is marked is painted in the next turn.
            if (updates)
                QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest),
                                            Qt::LowEventPriority);
        }
        ~RestoreUpdates() { (*this)(); }
    } restoreUpdates{&m_window, updates};

    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.setInterval(50);
    connect(&tick, &QTimer::timeout, this, [&] {
        if (clock.elapsed() >= m_quietMs)
            restoreUpdates();
        if (m_progress == nullptr && clock.elapsed() >= m_progressDelayMs && !done)
            ShowProgress();
        // A cancel ends a wait for the database server at once (repeated: the work may begin
        // its next wait after the first).
        if (CancelRequested() && !done)
            m_interrupt();
        if (m_progress != nullptr && !CancelRequested()) {
            m_progress->setLabelText(tr("Loading %1: %2 parts and operations")
                                         .arg(what)
                                         .arg(static_cast<qlonglong>(Count())));
        } else if (m_progress != nullptr) {
            m_progress->setLabelText(tr("Stopping..."));
        }
    });
    tick.start();
    if (!done)
        loop.exec();
    // The loop also ends when the program is asked to quit: the load then stops at once.
    if (!done)
        m_cancel = true;
    worker.join();
    tick.stop();
    delete std::exchange(m_progress, nullptr);
    if (error)
        std::rethrow_exception(error);
}
