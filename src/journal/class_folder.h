#pragma once

#include <QString>
#include <QStringList>

// A class folder: one subfolder per computer, named after it, each with the results file that
// computer's results service keeps there.
namespace class_folder {

// The results files of every computer in the folder, by computer name; empty when none.
QStringList resultsFiles(const QString& folder);

// Why the folder gives no results file, in words: this account may not read it (a pupil's:
// the class folder is the teachers'), or it holds no computer's folder with one.
QString nothingToRead(const QString& folder);

// The computer each results file belongs to: the name of the folder it lies in.
QStringList computersOf(const QStringList& resultsFiles);

}  // namespace class_folder
