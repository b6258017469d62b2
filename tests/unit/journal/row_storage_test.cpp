// How the journal keeps a school's years of rows small: texts stored once and named by a
// number, a drill's numbers in 16 bits, and sorting by a radix pass per byte.
#include "journal/interned_text.h"
#include "journal/journal_rows.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

namespace {

TEST(InternedText, EqualTextsOneNumberOtherTextsAnother)
{
    const InternedText empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.text(), QString());
    EXPECT_TRUE(InternedText(QString()).isEmpty());
    EXPECT_TRUE(InternedText(QStringLiteral("")).isEmpty());

    const InternedText belov(QStringLiteral("Белов"));
    EXPECT_FALSE(belov.isEmpty());
    EXPECT_EQ(belov.text(), QStringLiteral("Белов"));
    EXPECT_EQ(InternedText(QStringLiteral("Белов")).id(), belov.id());
    // Spellings the teacher may be asked to merge are still other texts.
    for (const char* other : {"Белов ", "белов", "Белoв", "Белова"}) {
        const InternedText text(other);
        EXPECT_NE(text.id(), belov.id()) << other;
        EXPECT_EQ(text.text(), QString::fromUtf8(other));
        EXPECT_FALSE(text == belov) << other;
        EXPECT_TRUE(text == QString::fromUtf8(other)) << other;
    }
    EXPECT_LT(belov.id(), InternedText::count());
}

// Files are read side by side: threads meeting the same surnames get the same numbers.
TEST(InternedText, TheSameNumbersFromEveryThread)
{
    constexpr int texts = 500;
    auto name = [](int i) { return QStringLiteral("Поток%1").arg(i); };
    std::vector<std::vector<std::uint32_t>> ids(4, std::vector<std::uint32_t>(texts));
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < ids.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < texts; ++i) {
                // Each thread in its own order, so that each meets some texts first.
                const int which = t % 2 == 0 ? i : texts - 1 - i;
                ids[t][static_cast<std::size_t>(which)] = InternedText(name(which)).id();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int i = 0; i < texts; ++i) {
        const InternedText text(name(i));
        for (const std::vector<std::uint32_t>& seen : ids) {
            ASSERT_EQ(seen[static_cast<std::size_t>(i)], text.id()) << i;
        }
        EXPECT_EQ(text.text(), name(i));
    }
}

TEST(TextInterner, DecodesEachSpellingOnce)
{
    TextInterner interner;
    int decoded = 0;
    auto decode = [&decoded](QByteArrayView bytes) {
        ++decoded;
        return QString::fromLatin1(bytes.toByteArray()).toUpper();
    };
    const InternedText first = interner.intern("petrov", decode);
    const InternedText again = interner.intern(QByteArray("petrov"), decode);
    const InternedText other = interner.intern("petrova", decode);
    EXPECT_EQ(first.text(), QStringLiteral("PETROV"));
    EXPECT_EQ(again.id(), first.id());
    EXPECT_EQ(other.text(), QStringLiteral("PETROVA"));
    EXPECT_EQ(decoded, 2);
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
    sortRows(order, rows, column, ascending, {});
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
