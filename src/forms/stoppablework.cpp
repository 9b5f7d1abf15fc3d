#include "stoppablework.h"

#include "interrupt.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace orv {

StoppableWork::StoppableWork(QWidget *form, QAbstractButton *stop, QAbstractButton *close)
    : m_form(form), m_stop(stop), m_close(close)
{
}

StoppableWork::~StoppableWork() = default;

Status StoppableWork::run(const std::function<Status()> &work)
{
    QCoreApplication::instance()->installEventFilter(this);
    m_running.start();
    Status s;
    {
        InterruptScope scope([this] { return check(); });
        s = work();
    }
    QCoreApplication::instance()->removeEventFilter(this);
    if (m_stop)
        m_stop->hide();
    // A form shown only to offer the stop has nothing to show when the work failed.
    if (m_shownForm && m_form && !s)
        m_form->hide();
    return s;
}

bool StoppableWork::check()
{
    if (!m_form)
        return true; // nothing left to show the work's result in
    if (m_running.elapsed() >= ShowAfterMs && !m_stopOnAnyInput) {
        if (!m_form->isVisible()) {
            m_shownForm = true;
            m_form->show();
        }
        if (m_stop && m_stop->isHidden())
            m_stop->show();
    }
    QCoreApplication::processEvents();
    return m_stopAsked || !m_form;
}

bool StoppableWork::inForm(const QObject *object) const
{
    const auto *widget = qobject_cast<const QWidget *>(object);
    return widget && m_form && (widget == m_form || m_form->isAncestorOf(widget));
}

bool StoppableWork::eventFilter(QObject *watched, QEvent *event)
{
    // Shortcuts go to actions as well as to widgets.
    if (event->type() == QEvent::Shortcut)
        return true;
    // The window system's events reach a window first, which passes them on
    // to the widget concerned: they are judged there, where the target is known.
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::Close:
        // Only the window system's close (the close box): a program closing
        // a window means it.
        if (!event->spontaneous())
            return false;
        event->ignore();
        if (watched == m_form)
            m_stopAsked = m_closeAsked = true;
        return true;
    case QEvent::KeyPress:
        if ((m_stopOnAnyInput || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) && inForm(watched))
            m_stopAsked = true;
        return true;
    case QEvent::MouseButtonPress:
        if (m_stopOnAnyInput && inForm(watched))
            m_stopAsked = true;
        return true;
    case QEvent::MouseButtonRelease: {
        auto *button = qobject_cast<QAbstractButton *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (button && (button == m_stop || button == m_close) && mouse->button() == Qt::LeftButton
            && button->rect().contains(mouse->position().toPoint())) {
            m_stopAsked = true;
            if (button == m_close)
                m_closeAsked = true;
        }
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return event->isInputEvent();
    }
}

} // namespace orv
