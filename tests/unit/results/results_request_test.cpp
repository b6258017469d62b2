/*
 * Drives the text protocol between trainer and results service from both ends, without a socket. A
 * run goes through compose and parse and must still give the same file entry, while hand-made
 * damaged requests must give no run and a refusal naming the fault. Replies make the same round
 * trip, and a truncated reply must count as not written. The bad requests are assembled from the
 * shared header and tally block, so a change to the request format has to be made there too.
 */
#include "results/results_request.h"
#include "case_names.h"
#include "results/results_text.h"
#include "sample_entry.h"

#include <gtest/gtest.h>

namespace {

Сеанс sampleRun(const QString& surname)
{
    Сеанс сеанс;
    сеанс.фамилия = surname;
    // Together the two tallies reach both ends of the signed 16-bit range, 32767 and -32768, which
    // a valid request must carry unchanged.
    сеанс[DrillCode::Ру1] = Итог{2000, 0, 300, 400, 5, 1};
    сеанс[DrillCode::Ан3] = Итог{-3, 32767, -32768, 12, 0, 0};
    return сеанс;
}

// What the service writes from a request is byte for byte what the trainer wrote for the run.
TEST(ResultsRequest, TheServiceComposesTheEntryTheTrainerWould)
{
    // The edges of what parse must accept: an empty surname, one of exactly the maximum length,
    // and a tab. Щ takes two bytes in UTF-8, so a limit counted in bytes would fail here.
    for (const QString& surname :
         {QStringLiteral("Сидорова"), QStringLiteral("Ёлкин-Палкин"), QString(),
          QString(results_request::maxSurnameLength, QChar(u'Щ')), QStringLiteral("Tab\there")}) {
        SCOPED_TRACE(surname.toStdString());
        const Сеанс run = sampleRun(surname);
        const results_request::Parsed parsed =
            results_request::parse(results_request::compose(run));
        // Must stop the test on failure, because the next line dereferences the optional.
        ASSERT_TRUE(parsed.сеанс.has_value()) << parsed.refusal.toStdString();
        EXPECT_EQ(results_text::fileEntry(*parsed.сеанс, sampleTime()),
                  results_text::fileEntry(run, sampleTime()));
    }
}

// One bad request: `what` also names the test, and `reason` is a UTF-8 fragment expected inside
// the refusal, not the whole message.
struct Refused {
    const char* what;
    QByteArray request;
    const char* reason;
};

void PrintTo(const Refused& c, std::ostream* os)
{
    *os << c.what << ", refused for \"" << c.reason << '"';
}

const QByteArray header = "tapotop-results 1\n";
// One line of 8 bytes per drill, so `tallies.mid(8)` drops the first drill's line. A bad line put
// before that remainder is blamed on Ру1, and one put after it on Ан3.
const QByteArray tallies = QByteArray("1 2 3 4\n").repeated(drillCount);

class ResultsRequestRefusal : public testing::TestWithParam<Refused> {};

TEST_P(ResultsRequestRefusal, NamesWhatIsWrong)
{
    const results_request::Parsed parsed = results_request::parse(GetParam().request);
    EXPECT_FALSE(parsed.сеанс.has_value());
    EXPECT_TRUE(parsed.refusal.startsWith(QStringLiteral("Запись отклонена: ")))
        << parsed.refusal.toStdString();
    // Checking the reason matters: a request turned down for some other fault would otherwise pass
    // unnoticed.
    EXPECT_TRUE(parsed.refusal.contains(QString::fromUtf8(GetParam().reason)))
        << parsed.refusal.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsRequestRefusal,
    testing::ValuesIn(std::vector<Refused>{
        {"two entries in one", header + "Сидоров\n" + tallies + "Иванов\n" + tallies, "строк"},
        {"a date line", header + "14.12.2009 9:05:30\nИванов\n" + tallies, "строк"},
        {"an entry's own bytes", "\r\n14.12.2009 9:05:30Иванов\r\n Ру1: зн 1 \r\n",
         "не запрос тренажёра"},
        {"a surname past the limit", header + QString(31, QChar(u'Щ')).toUtf8() + '\n' + tallies,
         "длиннее 30 знаков"},
        {"a carriage return", header + "Иван\rов\n" + tallies, "управляющие"},
        {"an escape", header + "Иван\x1b[2Jов\n" + tallies, "управляющие"},
        {"a line separator", header + "Иван\u2028ов\n" + tallies, "управляющие"},
        {"a broken UTF-8 surname", header + "\xd0\n" + tallies, "UTF-8"},
        {"a tally past 16 bits", header + "Иванов\n" + "1 2 3 32768\n" + tallies.mid(8), "Ру1"},
        {"three tallies", header + "Иванов\n" + tallies.mid(8) + "1 2 3\n", "Ан3"},
        {"a number with a sign and space", header + "Иванов\n" + "+1 2 3 4\n" + tallies.mid(8),
         "Ру1"},
        {"no last line end", (header + "Иванов\n" + tallies).chopped(1), "оборван"},
        {"past the request size", header + QByteArray(2000, 'x'), "длиннее 1024 байт"},
    }),
    caseNamedBy(&Refused::what));

TEST(ResultsReply, WrittenRefusedOrCutOff)
{
    const QString path = QStringLiteral("/var/lib/tapotop/Трен.txt");
    EXPECT_TRUE(results_reply::parse(results_reply::compose({true, {}}), path).written);
    const QString refusal =
        QStringLiteral("Результаты не записаны в файл «%1»: нет места.\nдалее").arg(path);
    const AppendOutcome refused =
        results_reply::parse(results_reply::compose({false, refusal}), path);
    EXPECT_FALSE(refused.written);
    // The line break inside the refusal comes back as a space; the rest of the message must
    // survive unchanged.
    EXPECT_EQ(refused.message, QString(refusal).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // Neither an empty reply nor the start of a word may pass for success, or the pupil's results
    // could be lost silently.
    for (const QByteArray& cut : {QByteArray(), QByteArray("записа")}) {
        const AppendOutcome broken = results_reply::parse(cut, path);
        EXPECT_FALSE(broken.written);
        EXPECT_TRUE(broken.message.contains(QStringLiteral("прервала ответ")))
            << broken.message.toStdString();
    }
}

}  // namespace
