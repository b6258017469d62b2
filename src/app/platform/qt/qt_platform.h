#pragma once

#include "app/platform/sound_bank.h"
#include "core/platform.h"

#include <memory>
#include <random>

// The backend for displays without X11: the cursor is moved and clicks are posted to the
// program's own widgets; the input language cannot be switched and is left alone, and the
// window is neither hidden from a taskbar nor given the whole keyboard. The sounds,
// the screen size, the clock and the random numbers serve every desktop, X11 included.
class QtPlatform : public Platform {
public:
    QtPlatform();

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

private:
    SoundBank& sounds();

    std::unique_ptr<SoundBank> m_sounds;  // made at the first cue
    std::mt19937_64 m_generator;
};
