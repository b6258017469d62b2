#pragma once

#include <QIODevice>
#include <QStringList>

// "tapotop-journal --csv FILE…" for scripts: every entry of the files as the spreadsheet file
// on `out`, what could not be opened or read on `errors`. Returns the exit status: 1 when
// nothing could be read (no file opened, or files with lines but not one entry), else 0.
int runCsvCommand(const QStringList& paths, QIODevice& out, QIODevice& errors);
