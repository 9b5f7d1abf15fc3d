#pragma once
// Engine work on the user-interface thread that the person at the screen can
// stop: a form runs its long calls (opening, filtering or sorting a record
// set, reading rows) through run().
//
// While the work runs, the check of its InterruptScope (interrupt.h), every
// few milliseconds, lets the application process its events, so windows
// repaint. Of the user's input only three things get through, all meaning
// "stop": Escape pressed in the form, a click on its stop button, and closing
// the form (its close button or the window's close box), which also asks for
// the form to be closed once the work is over (closeAsked()). All other input,
// to any window, is dropped, so nothing else starts meanwhile. The stop button
// shows once the work has taken a moment, and so does the form itself if it
// was not shown yet (a form that is still loading). The stop button hides
// again at the end, and so does a form shown this way when the work failed.
//
// Should the form be destroyed meanwhile (a host's timer, say), the work is
// stopped as well; the caller then must not touch the form any more. The work
// itself should therefore only use what it holds or shares.

#include "error.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QWidget;

namespace orv {

class StoppableWork : public QObject {
    Q_OBJECT
public:
    // None owned; stop and close may be null.
    StoppableWork(QWidget *form, QAbstractButton *stop, QAbstractButton *close);
    ~StoppableWork() override;

    // For a window without a stop button (the control, a program's main
    // window): any key or mouse button pressed in it stops the work, and a
    // hidden form is never shown for it.
    void setStopOnAnyInput(bool on) { m_stopOnAnyInput = on; }

    // The work's status; ErrorNumber::Cancelled when it was stopped.
    Status run(const std::function<Status()> &work);
    // For work that asks whether to stop through a callback of its own
    // (whose InterruptScope then answers the engines, not run's): lets the
    // events through as run's check does, and says whether to stop.
    bool poll() { return check(); }
    bool closeAsked() const { return m_closeAsked; }

    // How long work runs before the stop button (and a hidden form) shows.
    static constexpr int ShowAfterMs = 300;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool check();
    bool inForm(const QObject *object) const;

    QPointer<QWidget> m_form;
    QPointer<QAbstractButton> m_stop;
    QPointer<QAbstractButton> m_close;
    QElapsedTimer m_running;
    bool m_stopAsked = false;
    bool m_closeAsked = false;
    bool m_shownForm = false;
    bool m_stopOnAnyInput = false;
};

} // namespace orv
