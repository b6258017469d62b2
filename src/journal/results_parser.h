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
// `progress`, when given, is told now and then how many bytes have been read.
ParsedResults parseResults(QByteArrayView bytes,
                           const std::function<void(qint64 bytesDone)>& progress = {});
