/*
 * Turns a left press and release inside the label into one call of onClick.
 */
#include "screens/title/link_label.h"

#include <QMouseEvent>

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Cleared before onClick runs, so the callback meets a finished click.
    m_pressed = false;
    event->accept();
    if (click && onClick) {
        onClick();
    }
}
