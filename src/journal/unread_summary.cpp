/*
 * Turns the unread lines of one file into a single Russian sentence. unreadSummary() tallies the
 * lines by reason, ranks the reasons by their tally and joins those that occur, with the wording
 * taken from unreadReasonText().
 */
#include "journal/unread_summary.h"

#include <QStringList>

#include <algorithm>

#include <array>

QString unreadReasonText(UnreadReason reason)
{
    switch (reason) {
        case UnreadReason::utf8:
            return QStringLiteral(
                "текст в кодировке UTF-8, а тренажёр пишет в Windows-1251 "
                "(файл пересохранён в другой программе?)");
        case UnreadReason::brokenEntry:
            return QStringLiteral("запись с испорченной строкой");
        case UnreadReason::cutEntry:
            return QStringLiteral(
                "запись оборвана: до файла дошла не вся (диск был полон или отключён)");
        case UnreadReason::foreign:
            break;
    }
    return QStringLiteral("строки не в формате тренажёра");
}

QString unreadSummary(const QString& fileLabel, const std::vector<UnreadLine>& unread,
                      int entriesRead)
{
    // Takes cutEntry for the last enumerator: a reason added after it would index past the arrays
    // unless this line changes too.
    constexpr auto reasonCount = static_cast<std::size_t>(UnreadReason::cutEntry) + 1;
    std::array<int, reasonCount> counts{};
    for (const UnreadLine& line : unread) {
        ++counts[static_cast<std::size_t>(line.reason)];
    }
    // The commonest reason first.
    std::array<std::size_t, reasonCount> order{};
    for (std::size_t i = 0; i < reasonCount; ++i) {
        order[i] = i;
    }
    // Sorts reason numbers, not the tallies. Tallies of 2, 0, 5, 2 give the order 2, 0, 3, 1:
    // being stable, the sort leaves equal reasons in enum order, and the zero one is skipped
    // below.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
    QStringList reasons;
    for (std::size_t reason : order) {
        if (counts[reason] > 0) {
            reasons << QStringLiteral("%1 — %2")
                           .arg(counts[reason])
                           .arg(unreadReasonText(static_cast<UnreadReason>(reason)));
        }
    }
    return QStringLiteral("%1: записей прочитано %2, строк не прочитано %3: %4")
        .arg(fileLabel)
        .arg(entriesRead)
        .arg(unread.size())
        .arg(reasons.join(QStringLiteral("; ")));
}
