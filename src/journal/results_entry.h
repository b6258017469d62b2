#pragma once

#include "core/drill_code.h"
#include "journal/interned_text.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <memory>
#include <optional>
#include <vector>

// One drill line of a results entry: the numbers exactly as the trainer wrote them.
struct DrillRecord {
    DrillCode drill = DrillCode::Ру1;
    int units = 0;              // characters, words or phrases done right
    std::optional<int> errors;  // only the key-picture and character drills count errors
    int seconds = 0;
    int speed = 0;  // units per minute
};

// One pupil's leaving of the trainer: who, when, and one record per drill that counted.
struct ResultsEntry {
    qint64 offset = 0;  // where the entry's first byte lies in its file
    qint64 length = 0;  // its bytes, line ends included
    int line = 0;       // number of its first line, from 1
    QDate date;
    QTime time;  // 0:00:00 when the trainer wrote the date alone, at midnight
    InternedText surname;
    std::vector<DrillRecord> drills;
    InternedText account;  // login the companion file names for exactly this entry, or empty
};

// Why a line was not read, for the teacher.
enum class UnreadReason {
    foreign,      // a line the trainer never writes outside an entry
    utf8,         // UTF-8 text: the trainer writes Windows-1251
    brokenEntry,  // a line of an entry with a damaged line
    cutEntry,     // an entry its companion line says is longer: the rest never reached the file
};

// A line of a results file that is not part of any entry read: shown to the teacher as is.
struct UnreadLine {
    qint64 offset = 0;
    qint64 length = 0;  // its bytes, line end included
    int line = 0;       // from 1
    // Without the line end; control characters shown as U+FFFD. A long line is kept only in
    // part, ending in "…": enough to recognise it, never megabytes on screen.
    QString text;
    UnreadReason reason = UnreadReason::foreign;
};

// How much of an unread line is kept for display.
inline constexpr qint64 unreadTextBytes = 200;

struct ParsedResults {
    std::vector<ResultsEntry> entries;
    std::vector<UnreadLine> unread;
    // The table of the entries' texts when they were read on their own; none when the reader's
    // owner keeps them in its table.
    std::shared_ptr<TextTable> texts;
};
