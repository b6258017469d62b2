// The program's table of physical keys against the table read off a real X server with the
// layouts us,ru, kept in tests/data/keyboard.md: every key code, Windows key code and
// character the program knows must be the one the server reports, and no key may be missing.
#include "input/cp1251.h"
#include "input/key_translator.h"
#include "input/physical_keys.h"

#include "keyboard_table.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using keyboard_table::character;
using keyboard_table::tableStartingWith;

std::string hex(char16_t ch)
{
    return QStringLiteral("U+%1").arg(int{ch}, 4, 16, QLatin1Char('0')).toStdString();
}

TEST(KeyboardTable, EveryKeyThatTypesIsTheKeyTheServerReports)
{
    const auto rows = tableStartingWith(keyboard_table::typingKeysColumns);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.size(), physicalKeys().size()) << "one key of the program for each row";
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 8) << row.join(u'|').toStdString();
        const int xKeycode = row[0].toInt();
        const PhysicalKey* key = keyByXKeycode(xKeycode);
        ASSERT_NE(key, nullptr) << "the program does not know X key code " << xKeycode;
        EXPECT_EQ(key->keysym, row[1].toStdString()) << xKeycode;
        EXPECT_EQ(key->virtualKey, row[2].toInt()) << xKeycode;
        EXPECT_EQ(hex(key->us), hex(character(row[3]))) << xKeycode << " us";
        EXPECT_EQ(hex(key->usShift), hex(character(row[4]))) << xKeycode << " us+Shift";
        EXPECT_EQ(hex(key->ru), hex(character(row[5]))) << xKeycode << " ru";
        EXPECT_EQ(hex(key->ruShift), hex(character(row[6]))) << xKeycode << " ru+Shift";

        // The Windows-1251 codes of the Russian characters.
        const QStringList codes = row[7].split(u'/');
        ASSERT_EQ(codes.size(), 2) << xKeycode;
        const char16_t russian[] = {key->ru, key->ruShift};
        for (int i = 0; i < 2; ++i) {
            const QString code = codes[i].trimmed();
            if (code != QStringLiteral("—")) {
                EXPECT_EQ(cp1251::fromUnicode(QChar(russian[i])), code.toInt())
                    << xKeycode << (i == 0 ? " ru" : " ru+Shift");
            }
        }
    }
}

// "67–76, 95, 96" or "90; 87, 88, 89": the numbers, with the ranges spelt out.
std::vector<int> numbers(const QString& cell)
{
    std::vector<int> result;
    for (const QString& part : cell.split(QRegularExpression(QStringLiteral("[,;/]")))) {
        const QStringList ends = part.trimmed().split(u'–');
        const int first = ends.front().toInt();
        const int last = ends.back().toInt();
        for (int n = first; n <= last; ++n) {
            result.push_back(n);
        }
    }
    return result;
}

TEST(KeyboardTable, EveryKeyWithoutACharacterHasTheWindowsKeyCodeTheTableGives)
{
    const auto rows = tableStartingWith(QStringLiteral("| X keycode | key | VK |"));
    ASSERT_FALSE(rows.empty());
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 3) << row.join(u'|').toStdString();
        const std::vector<int> xKeycodes = numbers(row[0]);
        const std::vector<int> virtualKeys = numbers(row[2]);
        ASSERT_TRUE(virtualKeys.size() == 1 || virtualKeys.size() == xKeycodes.size())
            << row[0].toStdString();
        for (std::size_t i = 0; i < xKeycodes.size(); ++i) {
            const int vk = virtualKeys.size() == 1 ? virtualKeys.front() : virtualKeys[i];
            // The keypad's digit keys count as digits with Num Lock on, as the table reads them.
            const QString text = vk >= 96 && vk <= 105 ? QString::number(vk - 96) : QString();
            EXPECT_EQ(virtualKeyFromXKeycode(xKeycodes[i], text), vk)
                << "X key code " << xKeycodes[i] << " (" << row[1].toStdString() << ")";
        }
    }
}

}  // namespace
