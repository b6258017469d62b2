#include "core/screen.h"

#include "app/screen_stack.h"
#include "core/platform.h"
#include "input/key_translator.h"

#include <QApplication>
#include <QKeyEvent>

QString screenName(ScreenId id)
{
    switch (id) {
        case ScreenId::Титул:
            return QStringLiteral("Титул");
        case ScreenId::Справка:
            return QStringLiteral("Справка");
        case ScreenId::Рез:
            return QStringLiteral("Рез");
        case ScreenId::Рус1:
            return QStringLiteral("Рус1");
        case ScreenId::Рус2:
            return QStringLiteral("Рус2");
        case ScreenId::Рус4:
            return QStringLiteral("Рус4");
        case ScreenId::Рус5:
            return QStringLiteral("Рус5");
        case ScreenId::Анг1:
            return QStringLiteral("Анг1");
        case ScreenId::Анг2:
            return QStringLiteral("Анг2");
        case ScreenId::Анг4:
            return QStringLiteral("Анг4");
    }
    return {};
}

Screen::Screen(ScreenStack& stack, ScreenId id) : QWidget(&stack), m_stack(stack), m_id(id)
{
    setObjectName(screenName(id));
    setAccessibleDescription(screenName(id));
    qApp->installEventFilter(this);
}

Screen::~Screen()
{
    qApp->removeEventFilter(this);
}

void Screen::previewKeyUp(int /*keyCode*/)
{
}

void Screen::takeKeyboard()
{
    const auto canTake = [this](const QWidget* control) {
        return control != nullptr && control != this && isAncestorOf(control) &&
               control->isEnabled() && control->isVisible() &&
               (control->focusPolicy() & Qt::TabFocus) != 0;
    };
    QWidget* last = focusWidget();
    if (canTake(last)) {
        last->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
        if (canTake(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool Screen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        // Only the screen in front previews keys; a covered screen hears none.
        if (!keyEvent->isAutoRepeat() && (widget == this || isAncestorOf(widget)) &&
            m_stack.topmost() == this) {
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

ScreenMetrics Screen::metrics() const
{
    return m_stack.metrics();
}
