#pragma once

#include "app/screen_roles.h"
#include "app/screen_stack.h"
#include "app/session.h"
#include "drills/target_lists.h"
#include "drills/word_drill_screen.h"
#include "simulated_keyboard.h"
#include "test_platform.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <vector>

// The results screen as a drill sees it: it keeps the lines and verdicts written to it.
class RecordingResults : public Screen, public ResultsBoard {
public:
    explicit RecordingResults(ScreenStack& stack) : Screen(stack, ScreenId::Рез) {}
    void setResultLine(DrillCode code, const QString& line) override { lines[code] = line; }
    void showVerdict(Verdict verdict) override { verdicts.push_back(verdict); }
    void showSurnameLock() override {}

    std::map<DrillCode, QString> lines;
    std::vector<Verdict> verdicts;
};

// The three word and phrase screens in the trainer's window, with the recording platform and
// a keyboard that types in the layout the platform holds active.
class WordDrillFixture : public testing::Test {
protected:
    WordDrillFixture()
    {
        stack.registerScreen(ScreenId::Рус4, [](ScreenStack& s) { return new Рус4(s); });
        stack.registerScreen(ScreenId::Анг4, [](ScreenStack& s) { return new Анг4(s); });
        stack.registerScreen(ScreenId::Рус5, [](ScreenStack& s) { return new Рус5(s); });
        stack.registerScreen(ScreenId::Рез, [](ScreenStack& s) { return new RecordingResults(s); });
        stack.coverDisplay();
        stack.show();
        QApplication::setActiveWindow(&stack);
    }

    // Shows the screen as the title's level button does, with the limit in minutes.
    template <class Drill>
    Drill& show(ScreenId id, DrillCode drill, int minutes = 5)
    {
        сеанс[drill].мин = minutes;
        auto* shown = dynamic_cast<Drill*>(stack.showScreen(id));
        EXPECT_NE(shown, nullptr);
        screen = shown;
        return *shown;
    }

    // Clicks "Пуск" with the draws that pick the given list numbers, first the one "Пуск"
    // shows, then those of the following targets.
    void start(const TargetList& list, std::vector<int> numbers)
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
        return screen->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QLineEdit* box() const { return screen->findChild<QLineEdit*>(QStringLiteral("Text1")); }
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

    RecordingResults* results() const
    {
        return dynamic_cast<RecordingResults*>(stack.existing(ScreenId::Рез));
    }

    TestPlatform platform;
    Сеанс сеанс;
    ScreenStack stack{сеанс, platform};
    SimulatedKeyboard keyboard{platform};
    Screen* screen = nullptr;
};
