#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

#include "model/LoadObserver.h"

class QProgressDialog;
class QWidget;

/// Runs the window's long work (a load, building its tree, freeing a large structure, a
/// server's check for changes) on a thread of its own while the window's thread goes on
/// answering in a local event loop, and holds the window's one busy state meanwhile.
///
/// The busy state is a Busy object: while one lives IsRunning() is true and the window's
/// commands wait; Started is emitted as it begins and Finished as it ends, which the window
/// answers by disabling and enabling its commands (and, for a load, its controls). Within it a
/// Run shows a progress window with Cancel after ProgressDelay(); Cancel (or closing the
/// window, CloseAfterLoad) asks the work to stop through CancelRequested() and the Observer,
/// and ends a wait for the database at once through the `interrupt` given.
///
/// Everything but the Observer, CancelRequested, ReachedNode and the test hook runs on the
/// window's thread; those are safe on the worker thread.
class LoadRunner : public QObject
{
    Q_OBJECT

public:
    /// Where a load is when the hook of SetHookForTests hears of it.
    enum class Stage {
        Objects,  // the load has created its `count`th object
        Tree,     // the new tree, built once the load has finished, has its node `count`
    };
    using Hook = std::function<void(Stage, std::int64_t count)>;

    /// Work for `window` (the parent of the progress window; not drawn again during a quiet
    /// Run's quiet time). `interrupt` ends a running wait for the database; it must not throw.
    LoadRunner(QWidget &window, std::function<void()> interrupt);

    /// The busy state, held while the object lives: cancel and count start afresh. A load
    /// holds the controls too (`holdsControls`, passed on with Started and Finished); a short
    /// check does not, so that the focus stays where it is. Not nested.
    class Busy
    {
    public:
        Busy(LoadRunner &runner, bool holdsControls);
        ~Busy();
        Busy(const Busy &) = delete;
        Busy &operator=(const Busy &) = delete;

    private:
        LoadRunner &m_runner;
        bool m_holdsControls;
    };

    /// Whether a Busy lives: a load or a check runs, the window's commands wait.
    bool IsRunning() const { return m_running; }

    /// Runs `work` on a thread of its own while this one answers the window, showing the
    /// progress window ("Loading `what`: N parts and operations") after ProgressDelay();
    /// returns when the work has ended and rethrows what it threw. With `quiet`, the window is
    /// not drawn again within the quiet time (see SetQuietTime). When the program is asked to
    /// quit meanwhile, the work is asked to stop and awaited. Call within a Busy.
    void Run(const std::function<void()> &work, const QString &what, bool quiet);

    /// Hears of a load on the loading thread: counts the objects, calls the test hook, and
    /// stops the load once cancelled.
    class Observer : public LoadObserver
    {
    public:
        explicit Observer(LoadRunner &runner) : m_runner(runner) {}
        bool KeepLoading(std::int64_t objectsCreated) override;

    private:
        LoadRunner &m_runner;
    };

    /// Whether Cancel (or a close) asked the work to stop. Any thread.
    bool CancelRequested() const { return m_cancel.load(std::memory_order_relaxed); }
    /// Forgets a cancel that the load has already obeyed (what was loaded is shown whole).
    void ClearCancel() { m_cancel = false; }
    /// Asks the running work to stop and ends a wait for the database (the progress window's
    /// Cancel).
    void Cancel();
    /// Objects created (then nodes built) so far. Any thread.
    std::int64_t Count() const { return m_count.load(std::memory_order_relaxed); }
    /// The new tree has its node `index`: counted, and the test hook hears of it. Any thread.
    void ReachedNode(std::int64_t index);

    /// Closing the window while busy: the work is asked to stop, and the window closes once it
    /// has (TakeCloseAfterLoad). Returns false, doing nothing, when not busy.
    bool CloseAfterLoad();
    /// Whether a close was asked during the last run; forgets it.
    bool TakeCloseAfterLoad() { return std::exchange(m_closeAfterLoad, false); }

    /// How long a Run goes before its progress window shows (300 ms unless set).
    int ProgressDelay() const { return m_progressDelayMs; }
    void SetProgressDelay(int milliseconds) { m_progressDelayMs = milliseconds; }
    /// How long a quiet Run leaves the window as it was before it is drawn again (50 ms unless
    /// set; it then repaints as usual, its controls drawn disabled): a quick load shows no
    /// flash.
    void SetQuietTime(int milliseconds) { m_quietMs = milliseconds; }
    /// For tests: `hook` runs on the loading thread after every object a load creates and
    /// every node its tree gets; the load waits while it runs. Not while busy.
    void SetHookForTests(Hook hook) { m_hook = std::move(hook); }
    /// The progress window of the running work, or nullptr.
    QProgressDialog *Progress() const { return m_progress; }

signals:
    /// The busy state begins (IsRunning() is already true).
    void Started(bool holdsControls);
    /// The busy state ends (IsRunning() is already false).
    void Finished(bool holdsControls);

private:
    void ShowProgress();

    QWidget &m_window;
    std::function<void()> m_interrupt;
    bool m_running = false;
    bool m_closeAfterLoad = false;
    std::atomic<bool> m_cancel{false};
    std::atomic<std::int64_t> m_count{0};
    int m_progressDelayMs = 300;
    int m_quietMs = 50;
    Hook m_hook;
    QProgressDialog *m_progress = nullptr;
};
