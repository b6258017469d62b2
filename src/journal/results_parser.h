#pragma once

#include "journal/results_entry.h"

#include <QByteArrayView>

#include <functional>

// Reads the teacher's results file exactly as the trainer writes it: Windows-1251 text, each
// entry an empty line, the date-and-time line with the surname right after it, and one line
// per drill that counted. Lines may end in CR LF or in a bare LF.
//
// Nothing is guessed. An entry with any line the trainer could not have written (a foreign or
// damaged file, an entry cut short by a full disk) is not read at all, and each of its lines is
// listed as unread, as is every line outside an entry. Every byte of the file therefore lies
// either in an entry read or in a line listed.
//
// When a cut line has swallowed the empty line of the entry after it, that entry starts right
// at its date-and-time line; it is read like any other.
//
// `progress`, when given, is told now and then how many bytes have been read. The surnames go
// into the table of `surnames`.
ParsedResults parseResults(QByteArrayView bytes, TextInterner& surnames,
                           const std::function<void(qint64 bytesDone)>& progress = {});
// The same with a table of its own, kept in the result.
ParsedResults parseResults(QByteArrayView bytes,
                           const std::function<void(qint64 bytesDone)>& progress = {});

// Where the bytes may be cut so that reading the part before and the part after, each on its
// own, finds exactly what reading them whole finds: the start of an empty line (every entry
// opens with one) or the end of a line no entry can hold. 0 when there is no such place; the
// part before always ends in a line end. Lets a file of any size be read a block at a time.
// The lines that end at or before `searched` are known to hold no such place (they were
// looked at before, more bytes coming after them): they are not looked at again.
qint64 safeCut(QByteArrayView bytes, qint64 searched = 0);

// The lines of bytes [from, to) as unread lines, numbered from `firstLine`.
std::vector<UnreadLine> unreadLinesIn(QByteArrayView bytes, qint64 from, qint64 to, int firstLine,
                                      UnreadReason reason);
