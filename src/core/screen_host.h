#pragma once

#include "core/screen_id.h"

class Platform;
class QWidget;
class Screen;
struct ScreenMetrics;
class TitleFields;
struct Сеанс;

// What a screen may ask of the window that holds it: the window (app/screen_stack.h) is built
// by the program, and the screens know it only through this.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    // The widget the screens are children of.
    virtual QWidget& screenArea() = 0;
    // Creates the screen on first use, brings it to the front, runs its activation handler and
    // gives it the keyboard. Returns nullptr for a screen the program does not have.
    virtual Screen* showScreen(ScreenId id) = 0;
    // The title screen's fields: the screen is created if need be but not shown, or shown
    // first with `show`. A program without a title screen stops here.
    virtual TitleFields& titleFields(bool show = false) = 0;
    // The window's size in twips, which every screen lays itself out on.
    virtual ScreenMetrics metrics() const = 0;
    virtual Сеанс& сеанс() const = 0;
    virtual Platform& platform() const = 0;

protected:
    ScreenHost() = default;
    ScreenHost(const ScreenHost&) = default;
    ScreenHost& operator=(const ScreenHost&) = default;
};
