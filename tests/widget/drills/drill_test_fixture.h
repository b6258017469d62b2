#pragma once

#include "app/screen_roles.h"
#include "app/screen_stack.h"
#include "app/session.h"
#include "drills/character_drill_screen.h"
#include "simulated_keyboard.h"
#include "test_platform.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <optional>

// The results screen as a drill sees it: it keeps the lines and verdicts written to it.
class FakeResults : public Screen, public ResultsBoard {
public:
    explicit FakeResults(ScreenStack& stack) : Screen(stack, ScreenId::Рез) {}
    void setResultLine(DrillCode code, const QString& line) override { lines[code] = line; }
    void showVerdict(Verdict verdict) override { verdicts.push_back(verdict); }
    void showSurnameLock() override {}

    std::map<DrillCode, QString> lines;
    std::vector<Verdict> verdicts;
};

// A drill screen shown in the trainer's window with the recording platform, a results screen
// that remembers what it was given, and a keyboard that types in the platform's layout.
template <class DrillScreen>
class DrillScreenFixture : public testing::Test {
protected:
    DrillScreenFixture()
    {
        stack.registerScreen(ScreenId::Рус2, [](ScreenStack& s) { return new Рус2(s); });
        stack.registerScreen(ScreenId::Анг2, [](ScreenStack& s) { return new Анг2(s); });
        stack.registerScreen(ScreenId::Рез, [](ScreenStack& s) { return new FakeResults(s); });
        stack.coverDisplay();
        stack.show();
        QApplication::setActiveWindow(&stack);
    }

    // Shows the screen as the title's level button does, with the limit in minutes.
    DrillScreen& show(DrillCode drill, ScreenId id, int minutes)
    {
        сеанс[drill].мин = minutes;
        screen = dynamic_cast<DrillScreen*>(stack.showScreen(id));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    template <class T = QWidget>
    T* control(const char* name) const
    {
        T* found = screen->template findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    FakeResults* results() const
    {
        return dynamic_cast<FakeResults*>(stack.existing(ScreenId::Рез));
    }

    // The value of Rnd() that draws `code` on the Russian character screen.
    static double russianDrawOf(int code) { return (code - 33 + 0.5) / 223.0; }
    static double englishDrawOf(int code) { return (code - 34 + 0.5) / 89.0; }

    TestPlatform platform;
    Сеанс сеанс;
    ScreenStack stack{сеанс, platform};
    SimulatedKeyboard keyboard{platform};
    DrillScreen* screen = nullptr;
};
