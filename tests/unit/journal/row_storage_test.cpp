// How the journal keeps a school's years of rows small: texts stored once in their table,
// each a pointer a row, a drill's numbers in 16 bits, and sorting by a radix pass per byte.
#include "journal/interned_text.h"
#include "journal/journal_rows.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

namespace {

TEST(TextTable, EqualSpellingsOneTextOtherSpellingsAnother)
{
    TextTable texts;
    const InternedText empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.text(), QString());
    EXPECT_TRUE(texts.add(QString()).isEmpty());
    EXPECT_TRUE(texts.add(QStringLiteral("")).isEmpty());
    EXPECT_EQ(texts.find(QString()), empty) << "every table has the empty text";

    EXPECT_EQ(texts.find(QStringLiteral("Белов")), std::nullopt) << "finding adds nothing";
    const InternedText belov = texts.add(QStringLiteral("Белов"));
    EXPECT_FALSE(belov.isEmpty());
    EXPECT_EQ(belov.text(), QStringLiteral("Белов"));
    EXPECT_EQ(texts.add(QStringLiteral("Белов")), belov);
    EXPECT_EQ(texts.add(QStringLiteral("Белов")).id(), belov.id());
    EXPECT_EQ(texts.find(QStringLiteral("Белов")), belov);
    // Spellings the teacher may be asked to merge are still other texts.
    for (const char* other : {"Белов ", "белов", "Белoв", "Белова"}) {
        const InternedText text = texts.add(QString::fromUtf8(other));
        EXPECT_NE(text.id(), belov.id()) << other;
        EXPECT_EQ(text.text(), QString::fromUtf8(other));
        EXPECT_FALSE(text == belov) << other;
        EXPECT_TRUE(text == QString::fromUtf8(other)) << other;
        EXPECT_LT(text.id(), texts.count()) << other;
    }
    EXPECT_EQ(texts.count(), 6U) << "the empty text and five spellings";
}

// Files are read side by side: threads meeting the same surnames get the same texts, and the
// texts made first read right while others are added.
TEST(TextTable, TheSameTextsFromEveryThread)
{
    TextTable table;
    const InternedText first = table.add(QStringLiteral("Первый"));
    constexpr int texts = 5000;
    auto name = [](int i) { return QStringLiteral("Поток%1").arg(i); };
    std::vector<std::vector<InternedText>> made(4, std::vector<InternedText>(texts));
    std::vector<int> firstMisread(made.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < made.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < texts; ++i) {
                // Each thread in its own order, so that each meets some texts first.
                const int which = t % 2 == 0 ? i : texts - 1 - i;
                made[t][static_cast<std::size_t>(which)] = table.add(name(which));
                firstMisread[t] += first.text() == QStringLiteral("Первый") ? 0 : 1;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(table.count(), static_cast<std::uint32_t>(texts + 2));
    std::vector<bool> idTaken(table.count(), false);
    for (int i = 0; i < texts; ++i) {
        const InternedText text = made[0][static_cast<std::size_t>(i)];
        for (std::size_t t = 0; t < made.size(); ++t) {
            ASSERT_EQ(made[t][static_cast<std::size_t>(i)], text) << i;
            EXPECT_EQ(firstMisread[t], 0) << t;
        }
        EXPECT_EQ(text.text(), name(i));
        ASSERT_LT(text.id(), idTaken.size());
        EXPECT_FALSE(idTaken[text.id()]) << "ids are dense and each one text's";
        idTaken[text.id()] = true;
    }
}

// Two readings of the files (the window reads them anew when one changes) each have their
// own texts: a text of one is not a text of the other, even spelled alike.
TEST(TextTable, EachTableItsOwnTexts)
{
    TextTable before;
    TextTable after;
    const InternedText old = before.add(QStringLiteral("Белов"));
    after.add(QStringLiteral("Петрова"));
    const InternedText again = after.add(QStringLiteral("Белов"));
    EXPECT_EQ(old.text(), again.text());
    EXPECT_FALSE(old == again);
    EXPECT_TRUE(before.holds(old));
    EXPECT_FALSE(after.holds(old));
    EXPECT_TRUE(after.holds(again));
    EXPECT_FALSE(before.holds(again));
    EXPECT_TRUE(after.holds(InternedText()));
    EXPECT_EQ(before.count(), 2U) << "another table's adding added nothing here";
}

TEST(TextInterner, DecodesEachSpellingOnce)
{
    TextTable texts;
    TextInterner interner(texts);
    int decoded = 0;
    auto decode = [&decoded](QByteArrayView bytes) {
        ++decoded;
        return QString::fromLatin1(bytes.toByteArray()).toUpper();
    };
    const InternedText first = interner.intern("petrov", decode);
    const InternedText again = interner.intern(QByteArray("petrov"), decode);
    const InternedText other = interner.intern("petrova", decode);
    EXPECT_EQ(first.text(), QStringLiteral("PETROV"));
    EXPECT_EQ(again, first);
    EXPECT_EQ(other.text(), QStringLiteral("PETROVA"));
    EXPECT_EQ(decoded, 2);
    EXPECT_EQ(texts.find(QStringLiteral("PETROV")), first)
        << "the interner's texts are its table's";
}

TEST(RowRecord, KeepsEveryNumberTheTrainerWrites)
{
    const std::vector<DrillRecord> cases{
        {DrillCode::Ру1, 1, std::nullopt, 1, 1},
        {DrillCode::Ру2, 30, 0, 60, 15},  // no errors counted apart from none made
        {DrillCode::Ан3, 32767, -32768, 32767, 32767},
        {DrillCode::Ру4, 5, 32767, -32768, -1},
    };
    for (const DrillRecord& record : cases) {
        JournalRow row;
        row.record = record;
        ASSERT_TRUE(row.record.has_value());
        const DrillRecord back = *row.record;
        EXPECT_EQ(back.drill, record.drill);
        EXPECT_EQ(back.units, record.units);
        EXPECT_EQ(back.errors, record.errors);
        EXPECT_EQ(back.seconds, record.seconds);
        EXPECT_EQ(back.speed, record.speed);
        EXPECT_EQ(row.record->speed, record.speed);
        row.record.reset();
        EXPECT_FALSE(row.record);
    }
    JournalRow none;
    EXPECT_FALSE(none.record.has_value());
    none.record = std::optional<DrillRecord>{};
    EXPECT_FALSE(none.record.has_value());
}

JournalRow at(QDate date, QTime time, std::optional<int> errors, int file)
{
    JournalRow row;
    row.date = date;
    row.time = time;
    row.file = static_cast<std::uint16_t>(file);
    if (errors) {
        row.record = DrillRecord{DrillCode::Ру2, 10, errors, 60, 10};
    }
    return row;
}

std::vector<int> sorted(const std::vector<JournalRow>& rows, JournalColumn column, bool ascending)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    const TextTable texts;
    sortRows(order, rows, texts, column, ascending, {});
    return order;
}

// Keys far apart (centuries of seconds), below zero, tied, and missing: equal rows keep their
// order and rows without a value come last, either way.
TEST(SortRows, AnySpreadOfKeysStableWithMissingLast)
{
    const QTime ten(10, 0);
    const std::vector<JournalRow> rows{
        at(QDate(2024, 3, 4), ten, 3, 0),                             // 0
        at(QDate(1901, 1, 1), QTime(0, 0), -5, 1),                    // 1
        at(QDate(2099, 12, 31), QTime(23, 59, 59), std::nullopt, 2),  // 2
        at(QDate(2024, 3, 4), ten, 0, 3),                             // 3
        at(QDate(1901, 1, 1), QTime(0, 0), 3, 4),                     // 4
        at(QDate(2024, 3, 4), QTime(10, 0, 1), -5, 5),                // 5
    };
    struct Case {
        JournalColumn column;
        bool ascending;
        std::vector<int> order;
    };
    const std::vector<Case> cases{
        {JournalColumn::when, true, {1, 4, 0, 3, 5, 2}},
        {JournalColumn::when, false, {2, 5, 0, 3, 1, 4}},
        {JournalColumn::errors, true, {1, 5, 3, 0, 4, 2}},
        {JournalColumn::errors, false, {0, 4, 3, 1, 5, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sorted(rows, c.column, c.ascending), c.order)
            << static_cast<int>(c.column) << (c.ascending ? " up" : " down");
    }
}

}  // namespace
