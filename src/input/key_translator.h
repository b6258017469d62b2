#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;

// What a drill sees of one key event: the key code of the physical key (a Windows virtual-key
// code, whatever layout is active) and the character it typed as a Windows-1251 code.
struct KeyStroke {
    int keyCode = 0;
    int character = -1;  // -1: the key typed nothing (Shift, the arrows, Caps Lock …)
};

KeyStroke translateKeyEvent(const QKeyEvent& event);

// The parts, for events without a native scan code and for tests.
int virtualKeyFromXKeycode(int xKeycode, const QString& text);
int virtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
int characterFromText(const QString& text);
