#include "input/key_catcher.h"

#include "input/cp1251.h"
#include "input/key_translator.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Whether a key event carries printable text (as opposed to nothing, or a control character
// such as Backspace or Delete that a text box treats as an editing key).
bool typesText(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar ch : text) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) {
            return false;
        }
    }
    return true;
}

}  // namespace

KeyCatcher::KeyCatcher(QWidget* control) : QObject(control), m_control(control)
{
    control->installEventFilter(this);
    if (qobject_cast<QLineEdit*>(control) != nullptr) {
        // Composed and input-method text would reach the box without a KeyPress; without an
        // input method a dead key types nothing, as on the desktops the screens were made for.
        control->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
}

bool KeyCatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control) {
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(m_control);
    if (event->type() == QEvent::InputMethod) {
        return box != nullptr;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (!keyEvent->isAutoRepeat() && onKeyUp) {
            onKeyUp(translateKeyEvent(*keyEvent).keyCode);
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const KeyStroke stroke = translateKeyEvent(*keyEvent);
    if (takesKey && takesKey(stroke.keyCode)) {
        return true;
    }
    // The handlers run to their end without waiting for events, and a screen is only ever
    // deleted later, so the control outlives them.
    if (onKeyDown) {
        onKeyDown(stroke.keyCode);
    }
    if (stroke.character < 0) {
        // Text that is not one Windows-1251 character would pass every filter of the screens.
        return box != nullptr && typesText(*keyEvent);
    }
    int character = stroke.character;
    if (onKeyPress) {
        onKeyPress(character);
    }
    if (character == 0) {
        return true;  // swallowed
    }
    if (box == nullptr) {
        return character != stroke.character;
    }
    if (character >= 32) {
        if (!box->isReadOnly()) {
            box->insert(QString(cp1251::toUnicode(character)));
        }
        return true;
    }
    // Control characters (Backspace, Enter, Escape) keep their editing meaning.
    return character != stroke.character;
}
