/*
 * Pins the contents of the three drill text lists: their sizes, longest entries, repeated texts,
 * chosen samples and permitted characters. Entries are numbered from 1, and a number outside the
 * list must give a null string, which the tests keep apart from an entry that is present but
 * empty. The parameterised suites take each list through its accessor function, while the plain
 * tests at the end walk the lists directly. Many expectations are tied to entry numbers, so
 * inserting, removing or reordering an entry shifts them.
 */
#include "drills/target_lists.h"
#include "input/cp1251.h"

#include <QByteArray>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Repeats = std::map<QString, std::vector<int>>;

// Every text that stands at more than one number, with its numbers.
Repeats repeatedEntries(const TargetList& list)
{
    // Numbers are added in ascending order, so each vector can be compared directly with the
    // sorted literals in the cases below. A text seen once keeps a vector of one number and is
    // left out of the result.
    Repeats all;
    for (int n = 1; n <= list.size(); ++n) {
        all[list.entry(n)].push_back(n);
    }
    Repeats repeats;
    for (const auto& [text, numbers] : all) {
        if (numbers.size() > 1) {
            repeats.emplace(text, numbers);
        }
    }
    return repeats;
}

struct ListCase {
    const char* name;
    const TargetList& (*list)();
    int size;
    int longest;
    // Must be in ascending order, because the test collects the numbers by walking the list from 1
    // and compares the vectors element by element.
    std::vector<int> longestNumbers;
    // An empty map is a check too: it demands that no text in the list occurs twice.
    Repeats repeats;
};

std::ostream& operator<<(std::ostream& out, const ListCase& c)
{
    return out << c.name;
}

class TargetListShape : public testing::TestWithParam<ListCase> {};

TEST_P(TargetListShape, HasItsSizeAndNoEntryOutsideIt)
{
    const TargetList& list = GetParam().list();
    EXPECT_EQ(list.size(), GetParam().size);
    // Null, not merely empty, marks a number outside the list. Both neighbours of the valid range
    // 1 to size are tried, since a zero-based lookup would show at one of these ends.
    EXPECT_TRUE(list.entry(0).isNull());
    EXPECT_TRUE(list.entry(list.size() + 1).isNull());
    EXPECT_FALSE(list.entry(list.size()).isEmpty());
}

TEST_P(TargetListShape, KeepsRepeatedTextsAtBothNumbers)
{
    EXPECT_EQ(repeatedEntries(GetParam().list()), GetParam().repeats);
}

TEST_P(TargetListShape, LongestEntriesHaveTheirLength)
{
    const TargetList& list = GetParam().list();
    std::vector<int> longest;
    for (int n = 1; n <= list.size(); ++n) {
        // Fatal at the first entry that is too long. Once it holds for the whole list, the entries
        // that reach the limit are truly the longest. Lengths count UTF-16 units, one for each
        // Cyrillic letter: "программирование" gives 16.
        ASSERT_LE(list.entry(n).size(), GetParam().longest) << n;
        if (list.entry(n).size() == GetParam().longest) {
            longest.push_back(n);
        }
    }
    EXPECT_EQ(longest, GetParam().longestNumbers);
}

TEST_P(TargetListShape, EntriesHaveNoStraySpaces)
{
    const TargetList& list = GetParam().list();
    for (int n = 1; n <= list.size(); ++n) {
        const QString text = list.entry(n);
        // An empty entry passes all three conditions, so phrase 134 needs no exception here.
        EXPECT_FALSE(text.startsWith(u' ') || text.endsWith(u' ') || text.contains(u"  ")) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TargetListShape,
    testing::Values(ListCase{"RussianWords",
                             russianWords,
                             300,
                             16,
                             {102},
                             {{QStringLiteral("воспитание"), {33, 233}},
                              {QStringLiteral("май"), {44, 144}},
                              {QStringLiteral("ток"), {65, 165}},
                              {QStringLiteral("рост"), {71, 176}},
                              {QStringLiteral("заявка"), {72, 172}},
                              {QStringLiteral("век"), {112, 137}},
                              {QStringLiteral("жена"), {129, 181}},
                              {QStringLiteral("камень"), {142, 151}},
                              {QStringLiteral("бронза"), {146, 152}}}},
                    ListCase{"EnglishWords", englishWords, 100, 10, {53, 54}, {}},
                    ListCase{"RussianPhrases",
                             russianPhrases,
                             200,
                             45,
                             {4},
                             {{QStringLiteral("Открытие нового документа"), {8, 16}},
                              {QStringLiteral("Отмена ошибочных действий"), {12, 19}},
                              {QStringLiteral("Вектор магнитной индукции"), {39, 56}}}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

struct EntryCase {
    const TargetList& (*list)();
    int number;
    const char16_t* text;
};

void PrintTo(const EntryCase& c, std::ostream* os)
{
    const char* list = "another list";
    // The accessor's address identifies the list, so the list itself needs no name of its own. A
    // list not compared here keeps the general wording.
    if (c.list == russianWords) {
        list = "Russian words";
    } else if (c.list == englishWords) {
        list = "English words";
    } else if (c.list == russianPhrases) {
        list = "Russian phrases";
    }
    *os << list << ", entry " << c.number;
}

class TargetListEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(TargetListEntry, HoldsItsText)
{
    // Without a length, fromUtf16 reads up to the terminating zero that the u"" literal supplies.
    EXPECT_EQ(GetParam().list().entry(GetParam().number), QString::fromUtf16(GetParam().text));
}

// The ends of each list, the capitals, "ё" and the punctuation the drills must let through.
INSTANTIATE_TEST_SUITE_P(Samples, TargetListEntry,
                         testing::ValuesIn(std::vector<EntryCase>{
                             {russianWords, 1, u"компьютер"},
                             {russianWords, 21, u"тренажёр"},
                             {russianWords, 102, u"программирование"},
                             {russianWords, 198, u"лён"},
                             {russianWords, 300, u"администратор"},
                             {englishWords, 1, u"name"},
                             {englishWords, 19, u"Microsoft"},
                             {englishWords, 21, u"Paint"},
                             {englishWords, 68, u"Basic"},
                             {englishWords, 69, u"Pascal"},
                             {englishWords, 100, u"integer"},
                             {russianPhrases, 1, u"С Новым Годом!"},
                             {russianPhrases, 4, u"в кабинете информатики установлены компьютеры"},
                             {russianPhrases, 62, u"Сила есть - ума не надо"},
                             {russianPhrases, 100, u"условно-бесплатные программы"},
                             {russianPhrases, 136, u"Её нельзя узнать"},
                             {russianPhrases, 165, u"В начале 18 века наметились изменения"},
                             {russianPhrases, 199, u"Заслуженный лётчик-испытатель"},
                             {russianPhrases, 200, u"Экспонаты собраны краеведами"},
                         }));

TEST(TargetLists, OnlyPhrase134IsEmpty)
{
    for (const TargetList* list : {&russianWords(), &englishWords(), &russianPhrases()}) {
        for (int n = 1; n <= list->size(); ++n) {
            // Lists are told apart by address, which relies on russianPhrases() returning the same
            // object at each call. The comparison below works both ways: another empty entry
            // fails, and so does text at 134.
            const bool isThePhrase134 = list == &russianPhrases() && n == 134;
            EXPECT_EQ(list->entry(n).isEmpty(), isThePhrase134) << n;
        }
    }
    // Empty but not null: number 134 belongs to the list, so a caller testing isNull() must not
    // take it for the end.
    EXPECT_FALSE(russianPhrases().entry(134).isNull());
}

TEST(TargetLists, RussianEntriesAreWindows1251Text)
{
    // "ё" is listed by itself because its code point lies outside the range а-я. Capitals, spaces
    // and hyphens are refused in the word list.
    const QRegularExpression russianWord(QStringLiteral("^[а-яё]+$"));
    for (int n = 1; n <= russianWords().size(); ++n) {
        QByteArray bytes;
        EXPECT_TRUE(cp1251::encode(russianWords().entry(n), bytes)) << n;
        EXPECT_TRUE(russianWord.match(russianWords().entry(n)).hasMatch()) << n;
    }
    // The * admits the empty phrase 134, where + would fail. The hyphen stands last in the
    // brackets so that it is literal and forms no range.
    const QRegularExpression phrase(QStringLiteral("^[А-Яа-яЁё0-9 !-]*$"));
    for (int n = 1; n <= russianPhrases().size(); ++n) {
        QByteArray bytes;
        EXPECT_TRUE(cp1251::encode(russianPhrases().entry(n), bytes)) << n;
        EXPECT_TRUE(phrase.match(russianPhrases().entry(n)).hasMatch()) << n;
    }
}

TEST(TargetLists, EnglishWordsAreLatinAndCapitalisedOnlyWhereNamed)
{
    const QRegularExpression lowerCase(QStringLiteral("^[a-z]+$"));
    const QRegularExpression capitalised(QStringLiteral("^[A-Z][a-z]+$"));
    for (int n = 1; n <= englishWords().size(); ++n) {
        // The named entries are Microsoft, Paint, Basic and Pascal. They must match the
        // capitalised pattern, so "paint" at 21 would fail just as "Name" at 1 would.
        const bool named = n == 19 || n == 21 || n == 68 || n == 69;
        EXPECT_TRUE((named ? capitalised : lowerCase).match(englishWords().entry(n)).hasMatch())
            << n;
    }
}

// Nine hyphens, the exclamation mark of phrase 1 and the digits of phrase 165 are the only
// characters besides letters and spaces; the phrase drill's filter must treat each of them.
TEST(TargetLists, PhrasePunctuationStandsWhereExpected)
{
    int hyphens = 0;
    std::vector<int> withExclamation;
    std::vector<int> withDigits;
    for (int n = 1; n <= russianPhrases().size(); ++n) {
        const QString text = russianPhrases().entry(n);
        hyphens += static_cast<int>(text.count(u'-'));
        if (text.contains(u'!')) {
            withExclamation.push_back(n);
        }
        // A phrase is recorded once however many digits it has: "18" in phrase 165 adds a single
        // 165.
        if (text.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
            withDigits.push_back(n);
        }
    }
    EXPECT_EQ(hyphens, 9);
    EXPECT_EQ(withExclamation, std::vector<int>{1});
    EXPECT_EQ(withDigits, std::vector<int>{165});
}

}  // namespace
