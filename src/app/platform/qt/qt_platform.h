#pragma once

#include "app/platform/after_first_frame.h"
#include "app/platform/services_loader.h"
#include "app/platform/sound_player.h"
#include "core/platform.h"

#include <QPoint>

#include <memory>
#include <optional>
#include <random>

// The backend for displays without X11: the cursor is moved and clicks are posted to the
// program's own widget at the point the cursor was last put (never under the pupil's pointer,
// which a Wayland compositor does not let a program move); the input language cannot be switched
// and is left alone, and the window is neither hidden from a taskbar nor given the whole keyboard.
// The sounds, the screen size, the clock and the random numbers serve every desktop, X11 included.
class QtPlatform : public Platform {
public:
    // servicesModule: the file of the sound and printing services, loaded when first wanted.
    explicit QtPlatform(const QString& servicesModule = {});

    void PlaySoundA(const QString& name) override;
    void ActivateKeyboardLayout(uint32_t handle) override;
    void SetCursorPos(int x, int y) override;
    void mouse_event(unsigned flags) override;
    void MessageBeep() override;
    ScreenMetrics screenMetrics() const override;
    QDateTime currentDateTime() const override;
    void Randomize() override;
    double Rnd() override;
    PrintOutcome printA5(const QStringList& lines) override;
    void endProgram() override;
    void keepOffTaskbar(quintptr window) override;
    bool holdKeyboard(quintptr window) override;
    void releaseKeyboard() override;
    void keepInFront(quintptr window) override;
    void leaveFront() override;

protected:
    // Where SetCursorPos last put the cursor; none before the first call.
    std::optional<QPoint> clickPoint() const { return m_clickPoint; }

private:
    ServicesLoader m_services;
    SoundPlayer m_sounds;                           // its thread starts with the first cue
    std::unique_ptr<AfterFirstFrame> m_afterStart;  // lets the sounds load once the title shows
    std::mt19937_64 m_generator;
    std::optional<QPoint> m_clickPoint;
};
