/*
 * Fills the stack's table of factories, one for each ScreenId listed here. It has to run before a
 * screen is asked for: ScreenStack::obtain returns null for an id without a factory, and
 * titleFields ends the program when the title screen cannot be made.
 */
#include "app/screen_registry.h"

#include "app/screen_stack.h"
#include "drills/character_drill_screen.h"
#include "drills/keyboard/key_picture_screen.h"
#include "drills/word_drill_screen.h"
#include "results/results_screen.h"
#include "screens/help/help_screen.h"
#include "screens/title/title_screen.h"

void registerScreens(ScreenStack& stack, std::shared_ptr<const ResultsWriter> resultsWriter)
{
    // Every screen of the program: the stack creates each with its factory the first time it
    // is shown.
    stack.registerScreen(ScreenId::Титул, [](ScreenStack& s) { return new Титул(s); });
    stack.registerScreen(ScreenId::Справка, [](ScreenStack& s) { return new Справка(s); });
    stack.registerScreen(ScreenId::Рус2, [](ScreenStack& s) { return new Рус2(s); });
    stack.registerScreen(ScreenId::Анг2, [](ScreenStack& s) { return new Анг2(s); });
    // The factory keeps the writer alive by owning a share of it, and passes that share on without
    // moving it out, so it can build the screen again after an earlier one was closed.
    stack.registerScreen(ScreenId::Рез, [resultsWriter = std::move(resultsWriter)](ScreenStack& s) {
        return new Рез(s, resultsWriter);
    });
    stack.registerScreen(ScreenId::Рус1, [](ScreenStack& s) { return new Рус1(s); });
    stack.registerScreen(ScreenId::Анг1, [](ScreenStack& s) { return new Анг1(s); });
    stack.registerScreen(ScreenId::Рус4, [](ScreenStack& s) { return new Рус4(s); });
    stack.registerScreen(ScreenId::Анг4, [](ScreenStack& s) { return new Анг4(s); });
    stack.registerScreen(ScreenId::Рус5, [](ScreenStack& s) { return new Рус5(s); });
}
