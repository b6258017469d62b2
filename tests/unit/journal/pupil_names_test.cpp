// Pupils as people: one key for the spellings of one surname, the groups offered for merging,
// and the entries whose account and surname do not match.
#include "journal/pupil_names.h"

#include <gtest/gtest.h>

namespace {

JournalRow entry(TextTable& texts, const char* pupil, const char* account = "")
{
    JournalRow row;
    row.pupil = texts.add(QString::fromUtf8(pupil));
    row.date = QDate(2024, 3, 4);
    row.account = texts.add(QString::fromUtf8(account));
    return row;
}

TEST(PupilKey, SpellingsOfOneSurnameShareIt)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const std::vector<Case> cases{
        {"Белов", "Белов ", true},
        {"Белов", "  белов", true},
        {"Белов", "БЕЛОВ", true},
        {"Белов", "Белoв", true},  // Latin o
        {"Ёлкин", "Елкин", true},
        {"ёлкин", "Елкин", true},
        // Every Latin look-alike, capital and small, against its Cyrillic letter.
        {"AEOPCYXKMTBH", "АЕОРСУХКМТВН", true},
        {"aeopcyxkmtbh", "аеорсухкмтвн", true},
        {"Петрова  Анна", "Петрова Анна", true},
        {"Белов", "Белова", false},
        {"Белов", "Белов-Иванов", false},
        {"Белов", "", false},
        {"Зайцев", "3айцев", false},  // a digit is no letter
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(pupilKey(a) == pupilKey(b), c.same) << c.a << " / " << c.b;
    }
    EXPECT_EQ(pupilKey(QStringLiteral(" БЕЛoВ ")), QStringLiteral("белов"));
}

TEST(SimilarSurnames, OfferedAsGroupsNeverMergedSilently)
{
    TextTable texts;
    std::vector<JournalRow> rows{entry(texts, "Белов"),  entry(texts, "Белов "),
                                 entry(texts, "Белoв"),  entry(texts, "Белов"),
                                 entry(texts, "Белова"), entry(texts, "Ёжиков"),
                                 entry(texts, "ежиков"), entry(texts, "Сидоров")};
    const std::vector<QStringList> groups = similarSurnames(rows, texts);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], (QStringList{"Белов", "Белов ", "Белoв"}));
    EXPECT_EQ(groups[1], (QStringList{"ежиков", "Ёжиков"}));
    EXPECT_EQ(rows[1].pupil, QStringLiteral("Белов ")) << "finding them changes no row";

    // Merged on the teacher's word: to the spelling written most often.
    const QHash<QString, QString> merges = mergeOf(groups[0], rows);
    EXPECT_EQ(merges.size(), 2);
    applyMerges(rows, texts, merges);
    for (int i : {0, 1, 2, 3}) {
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].pupil, QStringLiteral("Белов")) << i;
    }
    EXPECT_EQ(rows[4].pupil, QStringLiteral("Белова"));
    EXPECT_EQ(similarSurnames(rows, texts).size(), 1u) << "only Ёжиков is left to offer";
}

// The class list names the pupil; without it (or when it names none of them) the spelling
// written most often is kept, on a tie the tidiest.
TEST(SimilarSurnames, TheClassListsOrElseTheCommonestOrTidiestSpellingIsKept)
{
    TextTable texts;
    struct Case {
        std::vector<const char*> pupils;
        const char* kept;
        const char* listed = "";  // a surname the class list writes
    };
    const std::vector<Case> cases{
        {{"Белoв", "Белов "}, "Белов "},  // a Latin letter is worse than a space
        {{"Белов ", "Белов"}, "Белов"},
        {{"Белoв", "Белов"}, "Белов"},
        {{"Белoв", "Белoв", "Белов"}, "Белoв"},  // written more often wins
        {{"Алешина", "Алешина", "Алёшина"}, "Алёшина", "Алёшина"},
        {{"Белoв", "Белoв", "Белов "}, "Белов ", "Белов "},
        {{"Белoв", "Белoв", "Белов"}, "Белoв", "Иванов"},  // the list names neither
    };
    for (const Case& c : cases) {
        std::vector<JournalRow> rows;
        QStringList spellings;
        for (const char* pupil : c.pupils) {
            rows.push_back(entry(texts, pupil));
            spellings.removeAll(QString::fromUtf8(pupil));
            spellings << QString::fromUtf8(pupil);
        }
        applyMerges(rows, texts, mergeOf(spellings, rows, {QString::fromUtf8(c.listed)}));
        for (const JournalRow& row : rows) {
            EXPECT_EQ(row.pupil.text().toStdString(), c.kept) << spellings.join("|").toStdString();
        }
    }
}

TEST(IdentityWarnings, AnAccountUnderSeveralSurnamesOrASurnameFromSeveralAccounts)
{
    TextTable texts;
    const std::vector<JournalRow> rows{
        entry(texts, "Петрова", "petrova"),
        entry(texts, "петрова ", "petrova"),  // a typo, not a forgery
        entry(texts, "Сидоров", "petrova"),   // Петрова as Сидоров
        entry(texts, "Сидоров", "sidorov"),
        entry(texts, "Иванов", "ivanov"),
        entry(texts, "Иванов"),  // no account: nothing to compare
        entry(texts, "Козлов", "kozlov"),
        entry(texts, "Козлов", "kozlov2"),
    };
    const IdentityWarnings warnings = identityWarnings(rows);
    ASSERT_EQ(warnings.size(), rows.size());
    const QString petrovaAlsoSidorov =
        QStringLiteral("Учётная запись petrova писала и под другими фамилиями: «Сидоров»");
    EXPECT_EQ(warnings[0], petrovaAlsoSidorov);
    EXPECT_EQ(warnings[1], petrovaAlsoSidorov);
    // A surname typed two ways by one account is named as first written.
    EXPECT_EQ(warnings[2],
              QStringLiteral("Учётная запись petrova писала и под другими фамилиями: «Петрова»\n"
                             "Фамилию «Сидоров» писали и с других учётных записей: sidorov"));
    EXPECT_EQ(warnings[3],
              QStringLiteral("Фамилию «Сидоров» писали и с других учётных записей: petrova"));
    EXPECT_TRUE(warnings[4].isEmpty());
    EXPECT_TRUE(warnings[5].isEmpty());
    EXPECT_EQ(warnings[6],
              QStringLiteral("Фамилию «Козлов» писали и с других учётных записей: kozlov2"));
    EXPECT_EQ(warnings[7],
              QStringLiteral("Фамилию «Козлов» писали и с других учётных записей: kozlov"));
}

}  // namespace
