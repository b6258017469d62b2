/*
 * A screen is a child widget of the stack that watches the whole application's events while it
 * lives, and turns key releases on itself or its descendants into previewKeyUp calls.
 */
#include "app/screen.h"

#include "app/screen_stack.h"
#include "input/key_translator.h"

#include <QApplication>
#include <QKeyEvent>

Screen::Screen(ScreenStack& stack, ScreenId id) : QWidget(&stack), m_stack(stack), m_id(id)
{
    qApp->installEventFilter(this);
}

Screen::~Screen()
{
    qApp->removeEventFilter(this);
}

void Screen::previewKeyUp(int /*keyCode*/) {}

bool Screen::eventFilter(QObject* watched, QEvent* event)
{
    // The filter also hears events of objects that are no widgets, so the type is checked before
    // the cast.
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (!keyEvent->isAutoRepeat() && (widget == this || isAncestorOf(widget))) {
            previewKeyUp(translateKeyEvent(*keyEvent).keyCode);
        }
    }
    return QWidget::eventFilter(watched, event);
}

Сеанс& Screen::сеанс() const
{
    return m_stack.сеанс();
}

Platform& Screen::platform() const
{
    return m_stack.platform();
}
