#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>
#include <utility>

// The companion file the installed results helper keeps beside the results file: one UTF-8
// line per entry it accepted, naming the account that handed the entry in:
//   <offset>\t<length>\t<local time>\t<uid>\t<login>\t<surname>\n
// It lets the journal show which account wrote each entry.
namespace account_log {

// The companion's path: the results file's path with ".кто" added.
QString pathFor(const QString& resultsPath);

struct Account {
    qint64 length = 0;
    QString login;
};

// One line's numbers and login, the login still in its bytes.
struct Fields {
    qint64 offset = 0;
    qint64 length = 0;
    QByteArrayView login;
};
std::optional<Fields> fieldsOf(QByteArrayView line);

// One line of the companion, without its line end: the offset of its entry and the account;
// none when the line is not of that form.
std::optional<std::pair<qint64, Account>> parseLine(QByteArrayView line);

// The accounts by the offset of their entry. A line not of that form is passed over: the
// companion only adds a name, and an entry without one is shown without one.
QHash<qint64, Account> parse(QByteArrayView utf8);

// The login recorded for an entry, when a line names exactly that entry (same offset, same
// length); empty otherwise.
QString loginOf(const QHash<qint64, Account>& accounts, qint64 offset, qint64 length);

}  // namespace account_log
