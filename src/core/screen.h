#pragma once

#include "core/screen_host.h"
#include "core/screen_id.h"

#include <QWidget>

// The screen's own name ("Титул", "Рус2"): its object name and accessible description, so that
// tests and assistive tools can tell apart controls of the same name on different screens.
QString screenName(ScreenId id);

// One full-screen page of the trainer's window. Screens are never hidden: showing one raises
// it over the others and runs its activation handler. Only the screen in front hears the
// keyboard: the window disables the screens it covers, so they take no focus, no keys and no
// clicks until they come to the front again.
class Screen : public QWidget {
public:
    Screen(ScreenHost& stack, ScreenId id);

    ScreenId id() const { return m_id; }

    // Runs every time the screen comes to the front: lay out, refresh, play its sound.
    virtual void activate() {}
    // A close request from the desktop reached this screen while it was on top. Returning true
    // lets the screen close itself; the program itself never ends here.
    virtual bool acceptsClose() { return false; }
    // Gives the keyboard focus to the screen's own control when it comes to the front (after
    // its activation) or is uncovered: by default the control that last had it on this
    // screen, otherwise the first one Tab reaches.
    virtual void takeKeyboard();
    // Whether the trainer keeps the whole keyboard from the desktop while this screen is in
    // front (the drills, whose key guard answers the Windows and menu keys itself).
    virtual bool holdsWholeKeyboard() const { return false; }
    // The window got another size while the screen is in front: place the controls again.
    virtual void windowResized() {}
    // The title screen's fields, on the title screen only; others ask ScreenHost::titleFields().
    virtual TitleFields* titleFields() { return nullptr; }
    // Key preview: while the screen is in front, the window hands it the release of every key
    // typed into any of its controls, before the control sees it.
    virtual void previewKeyUp(int /*keyCode*/) {}

protected:
    ScreenHost& stack() const { return m_stack; }
    Сеанс& сеанс() const;
    Platform& platform() const;
    // The size the screens lay themselves out on: the window's, which covers the display.
    ScreenMetrics metrics() const;

private:
    ScreenHost& m_stack;
    ScreenId m_id;
};
