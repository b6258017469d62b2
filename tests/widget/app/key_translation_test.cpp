/*
 * Checks how KeyCatcher turns key events on a QLineEdit into key codes and characters, and what
 * then lands in the box. A simulated keyboard sends keys under the platform's active layout,
 * callbacks record what arrives, and the tests compare those records and the box's text with what
 * is expected. The last tests send Qt events straight to the box, to check that unsuitable text
 * stays out.
 */
#include "input/key_catcher.h"
#include "simulated_keyboard.h"
#include "test_platform.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Layout = TestPlatform::Layout;

struct Seen {
    int keyCode;
    int character;
};

class KeyTranslationTest : public testing::Test {
protected:
    KeyTranslationTest()
    {
        box.show();
        box.activateWindow();
        box.setFocus();
        catcher.onKeyDown = [this](int keyCode) { downs.push_back(keyCode); };
        // Records the character before replace can change it, so presses holds what arrived while
        // the box shows what was left. With replace unset the character passes through.
        catcher.onKeyPress = [this](int& character) {
            presses.push_back(character);
            if (replace) {
                character = replace(character);
            }
        };
        catcher.onKeyUp = [this](int keyCode) { ups.push_back(keyCode); };
        QApplication::setActiveWindow(&box);
    }

    // Declaration order matters: keyboard is built from platform and catcher from box, so each
    // must follow what it is given.
    TestPlatform platform;
    SimulatedKeyboard keyboard{platform};
    QLineEdit box;
    KeyCatcher catcher{&box};
    std::vector<int> downs, presses, ups;
    std::function<int(int)> replace;
};

// The first press relies on the platform starting in the English layout. Key 47 keeps code 186
// while its character goes from ';' to 230, which is ж in Windows-1251. The held Shift adds no
// entry of its own to downs.
TEST_F(KeyTranslationTest, KeyCodeFollowsThePhysicalKeyInEitherLayout)
{
    keyboard.press(47);  // the key right of L
    platform.activeLayout = Layout::Russian;
    keyboard.press(47);
    keyboard.press(61, true);  // the slash key with Shift: "," in the Russian layout
    EXPECT_EQ(downs, (std::vector<int>{186, 186, 191}));
    EXPECT_EQ(presses, (std::vector<int>{';', 230, ','}));
    EXPECT_EQ(ups, downs);
    EXPECT_EQ(box.text(), QStringLiteral(";ж,"));
}

TEST_F(KeyTranslationTest, TheBoxInsertsWhatKeyPressLeaves)
{
    replace = [](int c) { return c == 'f' ? 224 : (c == 'q' ? 0 : c); };  // f→а, q dropped
    keyboard.typeKeysOf(QStringLiteral("fqf"), Layout::English);
    EXPECT_EQ(box.text(), QStringLiteral("аа"));
    keyboard.press(SimulatedKeyboard::backspaceKey);
    EXPECT_EQ(box.text(), QStringLiteral("а")) << "Backspace keeps its editing meaning";
    EXPECT_EQ(presses.back(), 8);
}

TEST_F(KeyTranslationTest, KeysWithoutCharactersGiveOnlyKeyDownAndKeyUp)
{
    keyboard.press(SimulatedKeyboard::capsLockKey);
    keyboard.press(SimulatedKeyboard::leftWindowsKey);
    keyboard.press(SimulatedKeyboard::menuKey);
    keyboard.press(SimulatedKeyboard::deleteKey);
    // The keypad digit is the contrast: it does bring a character, so a lone '7' in presses shows
    // that the four keys before it brought none.
    keyboard.pressKeypadDigit(7);
    EXPECT_EQ(downs, (std::vector<int>{20, 91, 93, 46, 103}));
    EXPECT_EQ(presses, (std::vector<int>{'7'}));
}

TEST_F(KeyTranslationTest, CapsLockAndShiftMakeCapitalsInBothLayouts)
{
    keyboard.pressCapsLock();
    keyboard.typeKeysOf(QStringLiteral("Ab"), Layout::English);
    platform.activeLayout = Layout::Russian;
    keyboard.press(38);        // ф with Caps Lock: Ф
    keyboard.press(38, true);  // and with Shift as well: ф
    EXPECT_EQ(box.text(), QStringLiteral("AbФф"));
}

// Text a key event brings that is not one Windows-1251 character, as the desktop delivers it:
// AltGr with the 8 key in the Russian layout, a character outside the code page, two
// characters at once.
struct ForeignText {
    const char* name;
    const char* what;
    int xKeycode;
    const char* text;
};

void PrintTo(const ForeignText& row, std::ostream* os)
{
    *os << row.what << ": X key code " << row.xKeycode << " brings \"" << row.text << '"';
}

// Uses WithParamInterface, not TestWithParam, because the fixture already derives from
// testing::Test and must not do so twice.
class ForeignTextTest : public KeyTranslationTest,
                        public testing::WithParamInterface<ForeignText> {};

TEST_P(ForeignTextTest, NeverReachesTheBoxNorTheKeyPressCheck)
{
    const ForeignText& row = GetParam();
    box.setText(QStringLiteral("аб"));
    const QString text = QString::fromUtf8(row.text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                    static_cast<quint32>(row.xKeycode), 0, 0, text);
    QApplication::sendEvent(&box, &press);
    EXPECT_EQ(box.text(), QStringLiteral("аб")) << row.what;
    EXPECT_TRUE(presses.empty()) << row.what;
    EXPECT_EQ(downs.size(), 1u) << "the key itself was pressed: " << row.what;
}

// Both letters of "фы" are in Windows-1251, so that row tests the count alone; the other two are
// single characters with no code there.
INSTANTIATE_TEST_SUITE_P(
    Rows, ForeignTextTest,
    testing::ValuesIn(std::vector<ForeignText>{
        {"Rouble", "the rouble sign of AltGr+8", 17, "₽"},
        {"OutsideTheCodePage", "a Latin letter outside the code page", 26, "ě"},
        {"TwoCharacters", "two characters from one key", 38, "фы"},
    }),
    [](const testing::TestParamInfo<ForeignText>& info) { return std::string(info.param.name); });

TEST_F(KeyTranslationTest, InputMethodTextNeverReachesTheBox)
{
    EXPECT_FALSE(box.testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("é"));
    // QLineEdit inserts a commit string by itself, and sendEvent delivers one even with the
    // attribute off, so the attribute alone would not keep é out.
    QApplication::sendEvent(&box, &composed);
    EXPECT_EQ(box.text(), QString());
}

}  // namespace
