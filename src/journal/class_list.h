#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

// The teacher's class list: which pupils belong to which class, so the journal can show one
// class and say who has no entry. A plain UTF-8 text the teacher may also edit in any text
// editor: a class name in square brackets, then its pupils' surnames one a line.
//
//   # Тапотоп: список классов
//   [5А]
//   Белов
//   Иванова
//
//   [5Б]
//   Петрова
//
// Lines starting with "#" are comments (kept, at the top, when the journal saves the list);
// empty lines are ignored.
struct SchoolClass {
    QString name;
    QStringList pupils;  // in the order the teacher wrote them
};

struct ClassList {
    std::vector<SchoolClass> classes;
    QStringList notes;  // the teacher's comment lines, kept at the top of the file
    // Lines that could not be read, as they were: written back as comments on saving, so a
    // typo made in an editor is shown and never silently dropped.
    QStringList unreadLines;
    QStringList problems;  // why each of them was not read, in words
};

// Reads the text; what it cannot read it lists, never fails.
ClassList parseClassList(const QByteArray& text);
// The text of the list, as parseClassList reads it back.
QByteArray classListText(const ClassList& list);

// The class of that name, or null.
const SchoolClass* findClass(const ClassList& list, const QString& name);
// Every surname of every class, as written.
QSet<QString> listedSurnames(const ClassList& list);

// The edits the journal offers. Each returns why it was refused, in words, or an empty text
// when it was made. Names are trimmed; a surname is compared by its pupil key, so "Белов " is
// refused in a class that holds "Белов".
QString addClass(ClassList& list, const QString& name);
QString renameClass(ClassList& list, const QString& name, const QString& newName);
QString removeClass(ClassList& list, const QString& name);
QString addPupil(ClassList& list, const QString& className, const QString& surname);
QString renamePupil(ClassList& list, const QString& className, const QString& surname,
                    const QString& newSurname);
QString removePupil(ClassList& list, const QString& className, const QString& surname);
