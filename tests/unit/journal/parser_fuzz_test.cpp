// The reader fed random bytes and randomly damaged files, under the sanitizers: it never
// crashes, every byte ends up either in an entry read or in a line listed as unread, and every
// entry read is exactly what the trainer's writer makes of what was read.
#include "core/session.h"
#include "journal/results_parser.h"
#include "journal/results_source.h"
#include "results/results_text.h"

#include "parsed_text.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

class Fuzzer {
public:
    explicit Fuzzer(std::uint32_t seed) : m_random(seed) {}

    int number(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }

    // Bytes from what results files are made of, with now and then any byte at all.
    QByteArray noise(int length)
    {
        static const QByteArray alphabet =
            cp1251Bytes("\r\n\r\n -:.,;/0123456789 Ру1: зн ош вр сек, скор мин сл фр Ан3 ПетроваЁ");
        QByteArray bytes;
        for (int i = 0; i < length; ++i) {
            bytes += number(0, 9) == 0 ? static_cast<char>(number(0, 255))
                                       : alphabet[number(0, static_cast<int>(alphabet.size()) - 1)];
        }
        return bytes;
    }

    int tallyValue()
    {
        switch (number(0, 5)) {
            case 0:
                return 32767;
            case 1:
                return -32768;
            case 2:
                return number(-5, 0);
            default:
                return number(1, 500);
        }
    }

    QByteArray entry()
    {
        Сеанс сеанс;
        const QStringList surnames{"Петрова", "", "Иванова Мария", "Ёлкин ", "Ω"};
        сеанс.фамилия = surnames[number(0, static_cast<int>(surnames.size()) - 1)];
        for (DrillCode code : allDrills) {
            if (number(0, 2) == 0) {
                сеанс[code].зн = tallyValue();
                сеанс[code].ош = tallyValue();
                сеанс[code].вр = tallyValue();
                сеанс[code].скор = tallyValue();
            }
        }
        const QDateTime when(
            QDate(2000 + number(0, 30), number(1, 12), number(1, 28)),
            number(0, 3) == 0 ? QTime(0, 0) : QTime(number(0, 23), number(0, 59), number(0, 59)));
        return results_text::fileEntry(сеанс, when);
    }

    QByteArray file(int entries)
    {
        QByteArray bytes;
        for (int i = 0; i < entries; ++i) {
            bytes += entry();
        }
        return bytes;
    }

    // Cuts, holes, stray bytes, repeats and flipped bytes, as a disk, a copy or an editor
    // might leave a file.
    QByteArray damage(QByteArray bytes)
    {
        const int damages = number(1, 3);
        for (int i = 0; i < damages; ++i) {
            const int size = static_cast<int>(bytes.size());
            const int at = number(0, size);
            switch (number(0, 5)) {
                case 0:
                    bytes.truncate(at);
                    break;
                case 1:
                    bytes.remove(at, number(1, 40));
                    break;
                case 2:
                    bytes.insert(at, noise(number(1, 20)));
                    break;
                case 3:
                    bytes.insert(at, bytes.mid(number(0, size), number(1, 80)));
                    break;
                case 4:
                    if (at < size) {
                        bytes[at] = static_cast<char>(number(0, 255));
                    }
                    break;
                default:
                    // A full disk: an entry cut short, and the next pupil's entry after it.
                    bytes = bytes.left(at) + entry();
                    break;
            }
        }
        return bytes;
    }

private:
    std::mt19937 m_random;
};

// What the trainer writes for an entry as it was read.
QByteArray rewritten(const ResultsEntry& entry)
{
    Сеанс сеанс;
    сеанс.фамилия = entry.surname;
    for (const DrillRecord& record : entry.drills) {
        Итог& итог = сеанс[record.drill];
        итог.зн = record.units;
        итог.ош = record.errors.value_or(0);
        итог.вр = record.seconds;
        итог.скор = record.speed;
    }
    return results_text::fileEntry(сеанс, QDateTime(entry.date, entry.time));
}

QByteArray withBareLineEnds(QByteArray bytes)
{
    return bytes.replace("\r\n", "\n");
}

void expectSound(const QByteArray& bytes)
{
    const ParsedResults parsed = parseResults(bytes);
    ASSERT_EQ(gapsIn(parsed, bytes.size()), "") << bytes.toHex().toStdString();
    for (const ResultsEntry& entry : parsed.entries) {
        QByteArray expected = withBareLineEnds(rewritten(entry));
        const QByteArray read = withBareLineEnds(bytes.mid(entry.offset, entry.length));
        if (!read.startsWith('\n')) {
            expected.remove(0, 1);  // an entry whose empty line a cut line swallowed
        }
        ASSERT_EQ(read, expected) << describe(entry) << " in " << bytes.toHex().toStdString();
    }
}

TEST(ResultsParserFuzz, RandomBytes)
{
    Fuzzer fuzzer(20240305);
    for (int i = 0; i < 3000; ++i) {
        expectSound(fuzzer.noise(fuzzer.number(0, 300)));
    }
}

TEST(ResultsParserFuzz, DamagedFiles)
{
    Fuzzer fuzzer(1251);
    int entriesRead = 0;
    for (int i = 0; i < 3000; ++i) {
        const QByteArray bytes = fuzzer.damage(fuzzer.file(fuzzer.number(1, 6)));
        expectSound(bytes);
        entriesRead += static_cast<int>(parseResults(bytes).entries.size());
    }
    // The damage leaves most entries whole: the oracle above was really exercised.
    EXPECT_GT(entriesRead, 3000);
}

TEST(ResultsParserFuzz, CarriageReturnsDropped)
{
    Fuzzer fuzzer(866);
    for (int i = 0; i < 500; ++i) {
        expectSound(withBareLineEnds(fuzzer.damage(fuzzer.file(fuzzer.number(1, 4)))));
    }
}

// A file read a few bytes at a time gives exactly what it gives read whole: the same entries
// at the same offsets and lines, the same unread lines for the same reasons. Tiny blocks put
// the cuts everywhere a damaged file allows one.
std::string everything(std::vector<ResultsEntry> entries, std::vector<UnreadLine> unread)
{
    std::sort(unread.begin(), unread.end(),
              [](const UnreadLine& a, const UnreadLine& b) { return a.offset < b.offset; });
    std::string text;
    for (const ResultsEntry& entry : entries) {
        text += std::to_string(entry.offset) + "+" + std::to_string(entry.length) + " " +
                describe(entry) + "\n";
    }
    for (const UnreadLine& line : unread) {
        text += std::to_string(line.offset) + "+" + std::to_string(line.length) + " " +
                std::to_string(static_cast<int>(line.reason)) + " " + describe(line) + "\n";
    }
    return text;
}

TEST(ResultsParserFuzz, ReadInBlocksAsWhole)
{
    Fuzzer fuzzer(4096);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Трен.txt"));
    int cutsTried = 0;
    for (int i = 0; i < 400; ++i) {
        QByteArray bytes = fuzzer.damage(fuzzer.file(fuzzer.number(1, 8)));
        if (i % 3 == 0) {
            bytes = withBareLineEnds(bytes);
        }
        if (i % 5 == 0) {
            bytes += QStringLiteral("\nПетрова Мария\n").toUtf8();  // a UTF-8 line
        }
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        const ParsedResults whole = parseResults(bytes);
        const std::string expected = everything(whole.entries, whole.unread);
        for (const qint64 block : {1, 2, 3, 7, 31}) {
            ParsedResults streamed;
            TextTable texts;
            ResultsSinks sinks;
            sinks.entry = [&](ResultsEntry&& entry) { streamed.entries.push_back(entry); };
            sinks.unread = [&](UnreadLine&& line) { streamed.unread.push_back(line); };
            qint64 size = 0;
            ASSERT_EQ(streamResultsSource(path, texts, sinks, size, block), QString());
            ASSERT_EQ(size, bytes.size());
            ASSERT_EQ(everything(streamed.entries, streamed.unread), expected)
                << "blocks of " << block << " in " << bytes.toHex().toStdString();
            ++cutsTried;
        }
    }
    EXPECT_EQ(cutsTried, 2000);
}

}  // namespace
