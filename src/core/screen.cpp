/*
 * Gives each screen its name and decides which of its controls receives the keyboard. A screen is
 * a child widget of its host's screen area and keeps a reference to the host, which must outlive
 * it. Session, platform and metrics are fetched from the host on each call.
 */
#include "core/screen.h"

#include "core/platform.h"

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

Screen::Screen(ScreenHost& stack, ScreenId id)
    : QWidget(&stack.screenArea()), m_stack(stack), m_id(id)
{
    setObjectName(screenName(id));
    setAccessibleDescription(screenName(id));
}

void Screen::takeKeyboard()
{
    // isEnabled and isVisible also depend on the parents, so a screen still disabled finds no
    // candidate and the focus stays where it was. Controls that take focus only by click are
    // passed over.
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
    // The focus chain is a ring through the whole window, so it also passes other screens'
    // controls; canTake rejects those, and coming back to this screen ends the search.
    for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
        if (canTake(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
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
