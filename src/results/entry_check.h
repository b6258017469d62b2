#pragma once

#include <QByteArray>

// Whether bytes handed to the results-file helper look like one entry the trainer writes:
// Windows-1251 text starting with an empty line, every line ended by CR LF, no other control
// characters and no more lines than one pupil's run can give. The helper appends nothing else,
// so nobody can use it to put arbitrary bytes into the teacher's file.
bool isWellFormedEntry(const QByteArray& entry);

// The most an entry can hold: the empty line, the date line and seven drill lines.
inline constexpr int maxEntryLines = 9;
inline constexpr int maxEntryBytes = 4096;
