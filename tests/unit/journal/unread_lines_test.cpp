// Lines the journal could not read, told to the teacher with their reason: an entry the disk
// cut right after a line end, a file another editor saved as UTF-8, a huge line.
#include "core/session.h"
#include "journal/results_source.h"
#include "journal/unread_summary.h"
#include "results/results_text.h"

#include "parsed_text.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds the bytes of one whole entry dated 5 March 2024, 9:minute, through the same fileEntry the
// results code offers. The first `drills` elements of allDrills are filled in order with differing
// values, so three drills get 10, 11 and 12. The index is not checked here: `drills` must not
// exceed the number of elements in allDrills.
QByteArray entryOf(const char* surname, int minute, int drills)
{
    Сеанс сеанс;
    сеанс.фамилия = QString::fromUtf8(surname);
    for (int i = 0; i < drills; ++i) {
        Итог& итог = сеанс[allDrills[static_cast<std::size_t>(i)]];
        итог.зн = 10 + i;
        итог.ош = 1;
        итог.вр = 60;
        итог.скор = 10 + i;
    }
    return results_text::fileEntry(сеанс, QDateTime(QDate(2024, 3, 5), QTime(9, minute)));
}

// Only the offset, length and login vary; the time, the user number 1001 and the surname X are the
// same in every line. A real surname found after reading therefore came from the entry itself, and
// an account can be told apart only by its login.
QByteArray companionLine(qint64 offset, qint64 length, const char* login)
{
    return QStringLiteral("%1\t%2\t2024-03-05T09:00:00+03:00\t1001\t%3\tX\n")
        .arg(offset)
        .arg(length)
        .arg(QString::fromUtf8(login))
        .toUtf8();
}

// GoogleTest makes a new fixture for each test, so no test sees the files of another.
class UnreadLinesTest : public testing::Test {
protected:
    // Writes the results file and its companion, then reads the pair back. Without a second
    // argument the companion still exists but has no bytes. WriteOnly empties a file that is
    // already there, so one test may call this repeatedly and each call starts afresh.
    ResultsSource read(const QByteArray& bytes, const QByteArray& companion = {})
    {
        for (const auto& [path, content] :
             {std::pair{file, bytes}, std::pair{file + QStringLiteral(".кто"), companion}}) {
            // Closed at the end of each pass, so both files are fully written out before
            // readResultsSource opens them.
            QFile out(path);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        return readResultsSource(file);
    }

    // Must stay declared before `file`, whose initializer asks it for a path; members are
    // initialized in the order of declaration.
    QTemporaryDir folder;
    QString file = folder.filePath(QStringLiteral("Трен.txt"));
};

// The helper wrote Сидоров's whole entry and its companion line; the disk took only the lines
// up to a line end. What is left looks like a whole entry of fewer drills, but it is not.
TEST_F(UnreadLinesTest, EntryCutAfterALineEndIsListedNotReadAsWhole)
{
    const QByteArray petrova = entryOf("Петрова", 1, 2);
    const QByteArray sidorov = entryOf("Сидоров", 2, 3);
    const QByteArray ivanova = entryOf("Иванова", 3, 1);
    // The entry ends in a line end at size - 2. Searching back from size - 3 passes over it and
    // finds the one before, and + 2 steps to the start of the last line. In "ab\r\ncd\r\n", 8
    // bytes long, the search starts at 5, finds 2 and gives 4.
    const qint64 lastDrillLine = sidorov.lastIndexOf("\r\n", sidorov.size() - 3) + 2;
    const QByteArray cut = sidorov.left(lastDrillLine);
    ASSERT_LT(cut.size(), sidorov.size());
    // Сидоров's companion line still states the length of the whole entry, so its range runs past
    // the cut into Иванова's bytes, while her own line starts exactly at the cut. The reader has
    // to give up the cut entry without losing the one after it.
    const ResultsSource source =
        read(petrova + cut + ivanova,
             companionLine(0, petrova.size(), "petrova") +
                 companionLine(petrova.size(), sidorov.size(), "sidorov") +
                 companionLine(petrova.size() + cut.size(), ivanova.size(), "ivanova"));
    ASSERT_EQ(source.error, QString());
    ASSERT_EQ(source.parsed.entries.size(), 2U);
    EXPECT_EQ(source.parsed.entries[0].account, QStringLiteral("petrova"));
    EXPECT_EQ(source.parsed.entries[1].surname, QStringLiteral("Иванова"));
    EXPECT_EQ(source.parsed.entries[1].account, QStringLiteral("ivanova"));
    ASSERT_EQ(source.parsed.unread.size(), 4U);  // empty line, date line, two drill lines
    for (const UnreadLine& line : source.parsed.unread) {
        EXPECT_EQ(line.reason, UnreadReason::cutEntry) << describe(line);
    }
    // The unread part starts at the very byte where Петрова's entry ends, with the empty line that
    // opens the cut entry.
    EXPECT_EQ(source.parsed.unread[0].offset, petrova.size());
    EXPECT_EQ(source.parsed.unread[1].text.right(7), QStringLiteral("Сидоров"));
    EXPECT_EQ(gapsIn(source.parsed, source.size), "");
    EXPECT_EQ(unreadSummary(QStringLiteral("комп1/Трен.txt"), source.parsed.unread, 2),
              QStringLiteral("комп1/Трен.txt: записей прочитано 2, строк не прочитано 4: 4 — "
                             "запись оборвана: до файла дошла не вся (диск был полон или "
                             "отключён)"));
}

TEST_F(UnreadLinesTest, EachFileSaysWhyInOneLine)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* summary;
    };
    // Two entries of three lines each, six lines in all. The four with Cyrillic letters show the
    // encoding; the two empty ones are the same bytes in either encoding, so they are counted
    // under the damaged entry instead. That is the 4 and 2 of the expected summary.
    const QByteArray utf8 = QStringLiteral(
                                "\r\n14.12.2009 9:05:30Петрова\r\n"
                                " Ру3: сл 40 вр 300 сек, скор 8 сл / мин;   \r\n"
                                "\r\n14.12.2009 9:15:30Сидоров\r\n"
                                " Ру3: сл 20 вр 300 сек, скор 4 сл / мин;   \r\n")
                                .toUtf8();
    // In the last case one bad drill line costs its whole entry: the empty line, the date line and
    // the drill line make the 3 unread lines, while the sound entry before them still counts as 1
    // read.
    const std::vector<Case> cases{
        {"a UTF-8 copy", utf8,
         "Трен.txt: записей прочитано 0, строк не прочитано 6: 4 — текст в кодировке UTF-8, а "
         "тренажёр пишет в Windows-1251 (файл пересохранён в другой программе?); 2 — запись с "
         "испорченной строкой"},
        {"a foreign file", "hello\nworld\n",
         "Трен.txt: записей прочитано 0, строк не прочитано 2: 2 — строки не в формате "
         "тренажёра"},
        {"an entry with a damaged line",
         entryOf("Петрова", 1, 1) + cp1251Bytes("\r\n05.03.2024 9:02:00Сидоров\r\n Ру1: зн\r\n"),
         "Трен.txt: записей прочитано 1, строк не прочитано 3: 3 — запись с испорченной "
         "строкой"},
    };
    for (const Case& c : cases) {
        const ResultsSource source = read(c.bytes);
        EXPECT_EQ(unreadSummary(QStringLiteral("Трен.txt"), source.parsed.unread,
                                static_cast<int>(source.parsed.entries.size())),
                  QString::fromUtf8(c.summary))
            << c.name;
    }
}

TEST_F(UnreadLinesTest, AHugeLineIsKeptOnlyInPart)
{
    // 10 << 20 is 10,485,760 bytes without any line end, followed by a normal entry that must
    // still be read.
    const QByteArray huge = QByteArray(10 << 20, 'x');
    const ResultsSource source = read(huge + "\r\n" + entryOf("Петрова", 1, 1));
    ASSERT_EQ(source.parsed.entries.size(), 1U);
    ASSERT_EQ(source.parsed.unread.size(), 1U);
    const UnreadLine& line = source.parsed.unread.front();
    // The length covers the line end too, 10,485,762 bytes here, although the text below holds
    // only the first unreadTextBytes characters and an ellipsis.
    EXPECT_EQ(line.length, huge.size() + 2) << "the line's bytes are all accounted for";
    EXPECT_EQ(line.text, QString(unreadTextBytes, QLatin1Char('x')) + QChar(0x2026));
}

}  // namespace
