#pragma once

#include "journal/class_list.h"
#include "journal/journal_rows.h"

#include <QByteArray>
#include <QDate>
#include <QSet>
#include <QStringList>

#include <vector>

// A class and its lesson days: who came, who did not, and what each pupil did each day.

// The spellings among the rows' surnames that belong to pupils of the class, by pupil key, so
// "Белов " and "Белoв" count as the class list's Белов.
QSet<QString> spellingsOfClass(const SchoolClass& schoolClass, const std::vector<JournalRow>& rows);

// The pupils of the class, in its order, with no entry on that day.
QStringList pupilsWithoutEntry(const SchoolClass& schoolClass, const std::vector<JournalRow>& rows,
                               QDate day);

// A pupil's best speed in one drill on one day, and how many runs it is the best of.
struct DayBest {
    DrillCode drill = DrillCode::Ру1;
    int best = 0;
    int runs = 0;
};

struct GradeCell {
    bool came = false;            // some entry that day, even one without drills
    std::vector<DayBest> drills;  // in the order of the drills
};

// Pupil × lesson day: the days that have entries among the rows chosen, oldest first.
struct GradeBook {
    QStringList pupils;
    std::vector<QDate> days;
    std::vector<std::vector<GradeCell>> cells;  // [pupil][day]
    bool oneDrill = false;                      // every run in the book is of one drill
};

// Of the rows chosen (the journal's filters). With a class, its pupils in the class's order,
// each with the rows of every spelling of his surname, and pupils without any entry too;
// without one, the pupils of the rows alphabetically.
GradeBook gradeBook(const std::vector<JournalRow>& rows, const std::vector<int>& chosen,
                    const SchoolClass* schoolClass = nullptr);

// What a cell shows: the best speed of each drill done that day ("Ру2 25, Ру3 10"), or the
// number alone when the grade book holds one drill only; "—" when the pupil came and did no
// drill; empty when there is no entry.
QString gradeCellText(const GradeBook& book, const GradeCell& cell);
// The runs behind a cell, in words, for its tool tip.
QString gradeCellDetails(const GradeCell& cell);

// The grade book as a spreadsheet file, quoted as the journal's table is: a pupil a row, a
// lesson day a column titled with its ISO date.
QByteArray gradeBookCsv(const GradeBook& book);
