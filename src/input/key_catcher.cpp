#include "input/key_catcher.h"

#include "input/cp1251.h"
#include "input/key_translator.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

KeyCatcher::KeyCatcher(QWidget* control) : QObject(control), m_control(control)
{
    control->installEventFilter(this);
}

bool KeyCatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control) {
        return false;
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
    // A handler may move the focus or even end the program; keep a guard on the control.
    const QPointer<QWidget> control = m_control;
    if (onKeyDown) {
        onKeyDown(stroke.keyCode);
    }
    if (!control || stroke.character < 0) {
        return false;
    }
    int character = stroke.character;
    if (onKeyPress) {
        onKeyPress(character);
    }
    if (!control) {
        return true;
    }
    if (character == 0) {
        return true;  // swallowed
    }
    auto* box = qobject_cast<QLineEdit*>(control.data());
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
