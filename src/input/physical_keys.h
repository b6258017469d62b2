#pragma once

#include <QChar>

#include <span>

// A key of the main block as the X server reports it: its X key code (Qt's nativeScanCode),
// the Windows virtual-key code the drills judge by, and what it types in each layout.
struct PhysicalKey {
    int xKeycode;
    int virtualKey;
    const char* keysym;  // the key's US keysym name, for messages and tests
    char16_t us;         // 0 where the key types nothing
    char16_t usShift;
    char16_t ru;
    char16_t ruShift;
};

// Keys that type a character (and Caps Lock, the Windows keys, the menu key, Num Lock and a few
// keypad keys), read off a real X server with the layouts us,ru.
std::span<const PhysicalKey> physicalKeys();

const PhysicalKey* keyByXKeycode(int xKeycode);
const PhysicalKey* keyByVirtualKey(int virtualKey);
