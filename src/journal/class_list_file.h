#pragma once

#include "journal/class_list.h"

#include <QString>

// Where the class list lives and how it is read and written. It lies in the folder the
// journal reads, beside the computers' folders of a class folder, so every teacher who opens
// the class sees the same list: "<folder>/Классы.txt".
namespace class_list_file {

QString pathIn(const QString& folder);

struct Loaded {
    ClassList list;
    QString error;  // why the file could not be read, in words; a missing file is no error
};
Loaded load(const QString& path);

// Writes the whole list to a new file and only then puts it in place of the old one, so a
// failed write (a full disk, a share gone, no right to write) leaves the old list as it was.
// Returns why it failed, in words, or an empty text.
QString save(const QString& path, const ClassList& list);

}  // namespace class_list_file
