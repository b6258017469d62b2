#pragma once

#include "core/screen.h"
#include "core/screen_host.h"

#include <functional>
#include <map>
#include <vector>

class Platform;
struct ScreenMetrics;
class TitleFields;
struct Сеанс;

// The trainer's one frameless window that covers the display. The screens are its children,
// stacked in the order they were last shown; the topmost is the one the pupil sees and the
// only one that is enabled, so it alone has the keyboard focus, hears keys and cycles its own
// controls with Tab. While a drill is in front the window holds the whole keyboard. No
// control of the program opens a context menu.
class ScreenStack : public QWidget, public ScreenHost {
public:
    using Factory = std::function<Screen*(ScreenStack&)>;

    ScreenStack(Сеанс& сеанс, Platform& platform);
    ~ScreenStack() override;

    void registerScreen(ScreenId id, Factory factory);

    QWidget& screenArea() override { return *this; }
    Screen* showScreen(ScreenId id) override;
    // The screen if it exists, without showing it.
    Screen* existing(ScreenId id) const;
    // The screen, created (not shown) if it does not exist yet.
    Screen* obtain(ScreenId id);
    Screen* topmost() const;
    TitleFields& titleFields(bool show = false) override;

    // Covers the whole display, as the screens expect.
    void coverDisplay();
    // Shows the window on the desktop: full screen, above the desktop's panels and off its
    // taskbar and pager.
    void showOnDesktop();
    ScreenMetrics metrics() const override;

    Сеанс& сеанс() const override { return m_сеанс; }
    Platform& platform() const override { return m_platform; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void forget(Screen* screen);
    // Enables the screen in front and disables every screen it covers.
    void enableOnlyTopmost();
    // Holds the keyboard and keeps the window in front of the desktop while the screen in front
    // asks for the whole keyboard (a drill), and gives both back otherwise.
    void keepKeyboardForTopmost();

    Сеанс& m_сеанс;
    Platform& m_platform;
    std::map<ScreenId, Factory> m_factories;
    std::map<ScreenId, Screen*> m_screens;
    std::vector<Screen*> m_zOrder;  // bottom first
    bool m_keyboardWanted = false;  // the screen in front asks for the whole keyboard
    bool m_keyboardHeld = false;    // and the desktop granted it
};
