/*
 * Watches the application's events until an exposed window or the timer, whichever comes first,
 * leads to fire(), which stops both and runs the function.
 */
#include "app/platform/after_first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

AfterFirstFrame::AfterFirstFrame(std::function<void()> then, std::chrono::milliseconds limit)
    : m_then(std::move(then))
{
    m_limit.setSingleShot(true);
    m_limit.callOnTimeout(this, [this] { fire(); });
    m_limit.start(limit);
    QCoreApplication::instance()->installEventFilter(this);
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && !m_fired) {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window != nullptr && window->isExposed()) {
            // The window draws while it handles this event; the call comes after that.
            QMetaObject::invokeMethod(
                this, [this] { fire(); }, Qt::QueuedConnection);
        }
    }
    // Events are only observed and go on to their receivers.
    return false;
}

void AfterFirstFrame::fire()
{
    // Several expose events can each queue a call before the first one runs.
    if (m_fired) {
        return;
    }
    m_fired = true;
    m_limit.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    m_then();
}
