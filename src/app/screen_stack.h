#pragma once

#include "app/screen.h"

#include <functional>
#include <map>
#include <vector>

class Platform;
struct Сеанс;

// The trainer's one frameless window that covers the display. The screens are its children,
// stacked in the order they were last shown; the topmost is the one the pupil sees.
class ScreenStack : public QWidget {
public:
    using Factory = std::function<Screen*(ScreenStack&)>;

    ScreenStack(Сеанс& сеанс, Platform& platform);
    ~ScreenStack() override;

    void registerScreen(ScreenId id, Factory factory);

    // Creates the screen on first use, raises it to the top and runs its activation handler.
    // Returns nullptr for a screen the program does not have.
    Screen* showScreen(ScreenId id);
    // The screen if it exists, without showing it.
    Screen* existing(ScreenId id) const;
    // The screen, created (not shown) if it does not exist yet.
    Screen* obtain(ScreenId id);
    template <class T>
    T* obtainAs(ScreenId id)
    {
        return dynamic_cast<T*>(obtain(id));
    }
    Screen* topmost() const;

    // Covers the whole display, as the screens expect.
    void coverDisplay();

    Сеанс& сеанс() const { return m_сеанс; }
    Platform& platform() const { return m_platform; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void forget(Screen* screen);

    Сеанс& m_сеанс;
    Platform& m_platform;
    std::map<ScreenId, Factory> m_factories;
    std::map<ScreenId, Screen*> m_screens;
    std::vector<Screen*> m_zOrder;  // bottom first
};
