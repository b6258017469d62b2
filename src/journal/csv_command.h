#pragma once

#include <QIODevice>
#include <QStringList>

// "tapotop-journal --csv FILE…" for scripts: every entry of the files as the spreadsheet file
// on `out`, in time order across the files and each entry once (mergeResultsFiles), what
// could not be opened or read on `errors`. The files are read side by side a block at a time
// and written as they are read, so files of any size take the same memory. Returns the exit
// status: 1 when nothing could be read (no file opened, or files with lines but not one
// entry), or when `out` would not take the table; else 0. Given labels are a class folder's
// computer names: the column is then "Компьютер" and names each file by them; without, it is
// "Компьютер / файл" and names each file by fileLabels().
int runCsvCommand(const QStringList& paths, QIODevice& out, QIODevice& errors,
                  const QStringList& labels = {});
