#pragma once

#include <QWidget>

class Platform;
struct ScreenMetrics;
class ScreenStack;
class TitleFields;
struct Сеанс;

// The screens of the trainer, each created the first time it is shown.
enum class ScreenId { Титул, Справка, Рез, Рус1, Рус2, Рус4, Рус5, Анг1, Анг2, Анг4 };

// The screen's own name ("Титул", "Рус2"): its object name and accessible description, so that
// tests and assistive tools can tell apart controls of the same name on different screens.
QString screenName(ScreenId id);

// One full-screen page of the trainer's window. Screens are never hidden: showing one raises
// it over the others and runs its activation handler. Only the screen in front hears the
// keyboard: the window disables the screens it covers, so they take no focus, no keys and no
// clicks until they come to the front again.
class Screen : public QWidget {
public:
    Screen(ScreenStack& stack, ScreenId id);
    ~Screen() override;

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
    // The title screen's fields, on the title screen only; others ask ScreenStack::titleFields().
    virtual TitleFields* titleFields() { return nullptr; }

protected:
    // Key preview: the screen sees the release of every key typed into any of its controls,
    // before the control does.
    virtual void previewKeyUp(int keyCode);

    bool eventFilter(QObject* watched, QEvent* event) override;

    ScreenStack& stack() const { return m_stack; }
    Сеанс& сеанс() const;
    Platform& platform() const;
    // The size the screens lay themselves out on: the window's, which covers the display.
    ScreenMetrics metrics() const;

private:
    ScreenStack& m_stack;
    ScreenId m_id;
};
