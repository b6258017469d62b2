#pragma once

#include "app/screen_registry.h"
#include "app/screen_stack.h"
#include "core/session.h"
#include "drills/character_drill_screen.h"
#include "drills/click_burst.h"
#include "drills/keyboard/key_picture_screen.h"
#include "drills/target_lists.h"
#include "drills/word_drill_screen.h"
#include "qstring_printer.h"
#include "recording_results.h"
#include "simulated_keyboard.h"
#include "test_platform.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The trainer's window with its real screens, the recording platform, a results screen that
// remembers what it was given, and a keyboard that types in the layout the platform holds
// active. `DrillScreen` is the type of the screen a test shows.
template <class DrillScreen = Упражнение>
class DrillFixture : public testing::Test {
protected:
    DrillFixture()
    {
        registerScreens(stack, nullptr);  // Рез is replaced below
        stack.registerScreen(ScreenId::Рез, [](ScreenStack& s) { return new RecordingResults(s); });
        stack.coverDisplay();
        stack.show();
        QApplication::setActiveWindow(&stack);
    }

    // Shows the drill's screen as the title's level button does, with the limit in minutes.
    template <class Drill = DrillScreen>
    Drill& show(DrillCode drill, int minutes = 5)
    {
        сеанс[drill].мин = minutes;
        const ScreenId id = drillIdentity(drill).screen;
        auto* shown = dynamic_cast<Drill*>(stack.showScreen(id));
        EXPECT_NE(shown, nullptr) << screenName(id).toStdString();
        screen = shown;
        return *shown;
    }

    template <class T = QWidget>
    T* control(const char* name) const
    {
        T* found = screen->template findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    RecordingResults* results() const
    {
        return dynamic_cast<RecordingResults*>(stack.existing(ScreenId::Рез));
    }

    // The value of Rnd() that draws `code` on the Russian and the English key and character
    // screens.
    static double russianDrawOf(int code) { return (code - 33 + 0.5) / 223.0; }
    static double englishDrawOf(int code) { return (code - 34 + 0.5) / 89.0; }

    // Clicks "Пуск" with the draws that pick the given list numbers, first the one "Пуск"
    // shows, then those of the following targets.
    void start(const TargetList& list, const std::vector<int>& numbers)
    {
        queueDraws(list, numbers);
        button("Command22")->click();
    }

    void queueDraws(const TargetList& list, const std::vector<int>& numbers)
    {
        for (const int n : numbers) {
            platform.draws.push_back((n - 1 + 0.5) / list.size());
        }
    }

    QPushButton* button(const char* name) const
    {
        return screen->template findChild<QPushButton*>(QString::fromUtf8(name));
    }
    QLineEdit* box() const
    {
        return screen->template findChild<QLineEdit*>(QStringLiteral("Text1"));
    }
    QString target() const { return button("Command2")->text(); }

    void typeRussian(const QString& text)
    {
        keyboard.typeKeysOf(text, TestPlatform::Layout::Russian);
    }
    void typeEnglish(const QString& text)
    {
        keyboard.typeKeysOf(text, TestPlatform::Layout::English);
    }
    void pressTimes(int xKeycode, int times)
    {
        for (int i = 0; i < times; ++i) {
            keyboard.press(xKeycode);
        }
    }

    // Runs the click burst of `drill` to its end as its timers would, without waiting for real
    // time: a click, then a 100 ms tick, and so on; `afterTick(n)` runs after the n-th tick.
    // Returns the number of ticks.
    static int runBurst(Упражнение& drill, const std::function<void(int tick)>& afterTick = {})
    {
        ClickBurst& burst = drill.burst();
        int ticks = 0;
        while (burst.running()) {
            EXPECT_TRUE(burst.tickTimer()->isActive()) << "the burst runs its timer";
            EXPECT_EQ(burst.tickTimer()->interval(), 100);
            EXPECT_TRUE(burst.clickTimer()->isActive());
            EXPECT_EQ(burst.clickTimer()->interval(), 20);
            burst.click();
            ++ticks;
            burst.tick();
            if (afterTick) {
                afterTick(ticks);
            }
            if (ticks > 1000) {
                ADD_FAILURE() << "the burst never ends";
                break;
            }
        }
        EXPECT_FALSE(burst.tickTimer()->isActive());
        EXPECT_FALSE(burst.clickTimer()->isActive());
        return ticks;
    }

    TestPlatform platform;
    Сеанс сеанс;
    ScreenStack stack{сеанс, platform};
    SimulatedKeyboard keyboard{platform};
    DrillScreen* screen = nullptr;
};
