/*
 * Reads the companion file line by line into a hash from entry offset to account, and looks logins
 * up in it. Each line is split by fieldsOf, turned into an owned account by parseLine and
 * collected by parse; loginOf then answers from the hash.
 */
#include "journal/account_log.h"

#include <array>

namespace account_log {
namespace {

// Takes digits only, so a sign or a space fails. Eighteen digits stay below the qint64 limit of
// about 9.2e18, so the sum cannot overflow. On failure `value` may already hold a partial number.
bool readCount(QByteArrayView field, qint64& value)
{
    if (field.isEmpty() || field.size() > 18) {
        return false;
    }
    value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

QString pathFor(const QString& resultsPath)
{
    return resultsPath + QStringLiteral(".кто");
}

std::optional<Fields> fieldsOf(QByteArrayView line)
{
    constexpr int fieldCount = 6;
    // The surname comes last and is the only field that might hold a tab.
    std::array<QByteArrayView, fieldCount> fields;
    qsizetype from = 0;
    int found = 0;
    for (; found < fieldCount - 1; ++found) {
        const qsizetype tab = line.indexOf('\t', from);
        if (tab < 0) {
            break;
        }
        fields[static_cast<std::size_t>(found)] = line.sliced(from, tab - from);
        from = tab + 1;
    }
    // Fewer than five tabs means a field is missing.
    if (found != fieldCount - 1) {
        return std::nullopt;
    }
    fields[fieldCount - 1] = line.sliced(from);
    Fields result;
    if (!readCount(fields[0], result.offset) || !readCount(fields[1], result.length) ||
        fields[4].isEmpty()) {
        return std::nullopt;
    }
    // The login still points into the bytes of `line`, which must outlive the result; parseLine
    // copies it into a QString.
    result.login = fields[4];
    return result;
}

std::optional<std::pair<qint64, Account>> parseLine(QByteArrayView line)
{
    const std::optional<Fields> fields = fieldsOf(line);
    if (!fields) {
        return std::nullopt;
    }
    return std::pair{fields->offset, Account{fields->length, QString::fromUtf8(fields->login)}};
}

QHash<qint64, Account> parse(QByteArrayView utf8)
{
    QHash<qint64, Account> accounts;
    qsizetype start = 0;
    while (start < utf8.size()) {
        const qsizetype end = utf8.indexOf('\n', start);
        if (end < 0) {
            break;  // a line still being written, or cut short: it names nothing
        }
        // A line not of the companion's form is passed over: the companion only adds a name.
        if (const auto named = parseLine(utf8.sliced(start, end - start))) {
            // When two lines name the same offset, the later one wins.
            accounts.insert(named->first, named->second);
        }
        start = end + 1;
    }
    return accounts;
}

QString loginOf(const QHash<qint64, Account>& accounts, qint64 offset, qint64 length)
{
    const auto found = accounts.constFind(offset);
    // The length must match as well, so a line about a different entry at the same offset names
    // nobody.
    if (found == accounts.cend() || found->length != length) {
        return {};
    }
    return found->login;
}

}  // namespace account_log
