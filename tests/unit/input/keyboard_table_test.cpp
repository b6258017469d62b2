// The program's table of physical keys against the table read off a real X server with the
// layouts us,ru, kept in tests/data/keyboard.md: every key code, Windows key code and
// character the program knows must be the one the server reports, and no key may be missing.
#include "input/cp1251.h"
#include "input/key_translator.h"
#include "input/physical_keys.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One cell of a Markdown table: `code` and ``` code ``` spans unwrapped, "\|" as "|".
QString cellText(QString cell)
{
    cell = cell.trimmed();
    for (const QString& fence : {QStringLiteral("```"), QStringLiteral("`")}) {
        if (cell.size() >= 2 * fence.size() && cell.startsWith(fence) && cell.endsWith(fence)) {
            cell = cell.mid(fence.size(), cell.size() - 2 * fence.size()).trimmed();
            break;
        }
    }
    return cell.replace(QStringLiteral("\\|"), QStringLiteral("|"));
}

// The cells of a table row, split at the bars that are not escaped.
QStringList cells(const QString& row)
{
    QStringList result;
    QString cell;
    for (qsizetype i = 1; i < row.size(); ++i) {  // past the leading bar
        if (row[i] == u'|' && row[i - 1] != u'\\') {
            result << cellText(cell);
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return result;
}

// The rows of the table under a heading line that starts with `columns`.
std::vector<QStringList> tableStartingWith(const QStringList& lines, const QString& columns)
{
    std::vector<QStringList> rows;
    qsizetype i = lines.indexOf(QRegularExpression(QRegularExpression::escape(columns) + ".*"));
    if (i < 0) {
        ADD_FAILURE() << "no table with the columns " << columns.toStdString();
        return rows;
    }
    for (i += 2; i < lines.size() && lines[i].startsWith(u'|'); ++i) {  // past the rule line
        rows.push_back(cells(lines[i]));
    }
    return rows;
}

QStringList tableFile()
{
    QFile file(QStringLiteral(TAPOTOP_KEYBOARD_TABLE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "the table of physical keys is missing: " << TAPOTOP_KEYBOARD_TABLE;
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// A character cell: "space", "U+000d", "—" for none, or the character itself.
char16_t character(const QString& cell)
{
    if (cell == QStringLiteral("—")) {
        return 0;
    }
    if (cell == QStringLiteral("space")) {
        return u' ';
    }
    if (cell.startsWith(QStringLiteral("U+"))) {
        return static_cast<char16_t>(cell.mid(2).toUInt(nullptr, 16));
    }
    EXPECT_EQ(cell.size(), 1) << cell.toStdString();
    return cell.isEmpty() ? 0 : cell.front().unicode();
}

std::string hex(char16_t ch)
{
    return QStringLiteral("U+%1").arg(int{ch}, 4, 16, QLatin1Char('0')).toStdString();
}

TEST(KeyboardTable, EveryKeyThatTypesIsTheKeyTheServerReports)
{
    const auto rows = tableStartingWith(tableFile(), QStringLiteral("| X keycode | keysym (us) |"));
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
    const auto rows = tableStartingWith(tableFile(), QStringLiteral("| X keycode | key | VK |"));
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
