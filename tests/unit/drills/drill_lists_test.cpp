// The word and phrase lists built into the program, pinned whole: each list of the program
// must hold, entry by entry, what the plain-text copy under tests/data holds, and that copy
// itself is pinned by a checksum of its entries.
#include "drills/target_lists.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

// The lists of the data file by their section name, entry n at index n - 1.
std::map<QString, QStringList> readListFile(const QString& path)
{
    std::map<QString, QStringList> lists;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return lists;
    }
    // Stays valid while sections are added, because a std::map does not move its values.
    QStringList* current = nullptr;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        // Cuts off the line feed, so the last line of the file must end with one too, or its entry
        // would lose a character.
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A section name that comes up again continues its earlier list.
            current = &lists[line.mid(1, line.size() - 2)];
            continue;
        }
        const qsizetype tab = line.indexOf(u'\t');
        // An entry is its number, a tab and its text, and the numbers run from 1 without gaps:
        // after two entries only 3 is accepted. A number that cannot be read becomes 0 and never
        // fits. An entry before the first section is refused as well.
        if (current == nullptr || tab < 0 || line.left(tab).toInt() != current->size() + 1) {
            ADD_FAILURE() << path.toStdString() << ":" << lineNumber << ": not the next entry";
            return lists;
        }
        current->append(line.mid(tab + 1));
    }
    return lists;
}

const std::map<QString, QStringList>& listFile()
{
    // Read once, on first use. A reading error is therefore reported in one test only, and the
    // others see the lists as far as they were read.
    static const std::map<QString, QStringList> lists = readListFile(TAPOTOP_DRILL_LISTS);
    return lists;
}

// SHA-256 of the entries in order, each followed by a line feed, in UTF-8.
std::string checksum(const QStringList& entries)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& entry : entries) {
        // The line feed marks where an entry ends; without it "ab", "c" and "a", "bc" would give
        // the same checksum.
        hash.addData((entry + u'\n').toUtf8());
    }
    return hash.result().toHex().toStdString();
}

QStringList entriesOf(const TargetList& list)
{
    QStringList entries;
    // Entries are numbered from 1, not 0.
    for (int n = 1; n <= list.size(); ++n) {
        entries.append(list.entry(n));
    }
    return entries;
}

struct PinnedList {
    const char* section;
    // A function, so the list is fetched when the test runs and not while this table is being
    // built.
    const TargetList& (*list)();
    int size;
    // In lower case, as toHex() writes it.
    const char* checksum;
};

std::ostream& operator<<(std::ostream& out, const PinnedList& pinned)
{
    return out << pinned.section;
}

const PinnedList pinnedLists[] = {
    {"russian words", russianWords, 300,
     "e5a8765009f31a6a146e4352e7ccb19f46cfb6e3e6e7cfbbd930a1b211f03439"},
    {"english words", englishWords, 100,
     "fe6709c6e3cdcfd0ed2def428188efe6ba21e86f0f5efd5139a247058a2f1710"},
    {"russian phrases", russianPhrases, 200,
     "adc415738776f1b7db2ddb98aff66fbae4539d58ae3f7dac9b1a249afaa8799d"},
};

class DrillList : public testing::TestWithParam<PinnedList> {
protected:
    QStringList copy() const
    {
        const auto found = listFile().find(QString::fromLatin1(GetParam().section));
        // A missing section gives an empty list, which then fails the size check.
        return found == listFile().end() ? QStringList() : found->second;
    }
};

TEST_P(DrillList, TheCopyUnderTestDataIsTheOnePinned)
{
    // Guards the copy itself: if the program and the copy were changed alike, the comparison
    // between them would still pass, but this test would not.
    const QStringList entries = copy();
    EXPECT_EQ(entries.size(), GetParam().size);
    EXPECT_EQ(checksum(entries), GetParam().checksum);
}

TEST_P(DrillList, TheProgramHoldsTheCopyEntryByEntry)
{
    const QStringList expected = copy();
    const QStringList actual = entriesOf(GetParam().list());
    // Stops the test here on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_EQ(checksum(actual), checksum(expected));
    // The checksum only shows that something differs; the loop names the entry, by its number in
    // the data file.
    for (qsizetype i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "entry " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(AllThree, DrillList, testing::ValuesIn(pinnedLists), [](const auto& info) {
    std::string name = info.param.section;
    // Test names may not contain spaces: "russian words" becomes "russian_words".
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

}  // namespace
