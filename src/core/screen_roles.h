#pragma once

// What one screen may ask of another, beyond the shared run record. A screen reaches another
// only through the stack's typed accessors (ScreenHost::titleFields()), which stop the
// program loudly when the screen is missing.

// The title screen's fields, as the results screen and the key-picture drill use them.
class TitleFields {
public:
    virtual ~TitleFields() = default;
    virtual void focusMinutesField() = 0;
    virtual void clearMinutesField() = 0;
};
