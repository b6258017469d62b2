#pragma once

class QPushButton;

// The keys of a keyboard picture tell assistive tools which key is painted as the target:
// such a key reports the "selected" state, since its colour alone reaches no screen reader.
// A key keeps its caption as its accessible name and its control name as its description.
void makeKeyAccessible(QPushButton* key);
// Announces that a key's target state may have changed.
void announceKeyState(QPushButton* key);
