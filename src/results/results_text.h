#pragma once

#include "core/session.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The texts the results screen, the teacher's results file and the printout are made of.
// Pure functions: the screen and the file writer only put them where they belong.
namespace results_text {

// A date and time as a Russian desktop writes it: "14.12.2009 9:05:30"; at exactly midnight
// the date alone.
QString dateTimeText(const QDateTime& when);

// The surname as it may go into the file and onto the sheet: every control character
// (a pasted line break, a tab) becomes a space, so it can never start a line of its own.
QString printableSurname(const QString& фамилия);

// One number of a results line: its sign position (a space, or "-" when negative), its
// digits and a space: " 25 ", "-3 ".
QString numberField(int value);

// The line of one drill in the results file and on the printout.
QString fileDrillLine(DrillCode code, const Итог& итог);
QString printedDrillLine(DrillCode code, const Итог& итог);

// The lines of one entry of the results file: an empty line, the date-and-time line with the
// surname right after it, and one line per drill that counted something.
QStringList fileEntryLines(const Сеанс& сеанс, const QDateTime& when);
// The entry as the bytes appended to the file: Windows-1251, every line ended by CR LF.
// A character the code page lacks is written as "?".
QByteArray fileEntry(const Сеанс& сеанс, const QDateTime& when);

// The lines of the A5 printout: heading, date-and-time line with the surname, drill lines.
QStringList printoutLines(const Сеанс& сеанс, const QDateTime& when);

// "ая" when the surname ends in a small "а" or "я", otherwise "ый".
QString greetingEnding(const QString& фамилия);
// "Уважаемая  Петрова!"
QString greeting(const QString& фамилия);

}  // namespace results_text
