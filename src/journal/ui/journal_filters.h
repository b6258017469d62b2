#pragma once

#include "journal/class_list.h"
#include "journal/journal_rows.h"

#include <QDate>
#include <QHash>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QDateEdit;

// The journal's filters above the table, in two rows so that they fit a 1024-pixel screen:
// class, pupil and computer; days and drill. They keep what the teacher chose when the rows
// are read again: a pupil by surname (following a merge), a computer by name, the period.
class JournalFilters : public QWidget {
public:
    using Today = std::function<QDate()>;
    // What the choices are made of, as the window holds it now.
    struct Source {
        std::function<const std::vector<JournalRow>&()> rows;
        std::function<const TextTable&()> texts;  // of the rows
        std::function<const QStringList&()> labels;
        std::function<const QHash<QString, QString>&()> merges;
        std::function<const ClassList&()> classes;
    };
    JournalFilters(Today today, Source source, std::function<void()> changed,
                   QWidget* parent = nullptr);

    // The choices of the rows read: pupils (of the chosen class), computers, and, unless kept,
    // the period of the rows.
    void refill(bool keepPeriod);
    // The class list changed: its classes, the chosen one kept by name.
    void refillClasses();
    // The computer filter is there for a class folder only.
    void showComputers(bool shown);

    RowFilter filter() const;
    // The class chosen, or null for every class.
    const SchoolClass* chosenClass() const;
    // What the filters chose, in words, for the printout and the grade book.
    QString selectionText() const;

private:
    void build();
    void changedUnlessFilling();
    // The dates beside the choice of days are the days kept: today's, this week's, those of
    // the rows, or the teacher's own period.
    void showDays();

    Today m_today;
    Source m_source;
    std::function<void()> m_changed;
    bool m_filling = false;
    QComboBox* m_class = nullptr;
    QComboBox* m_pupil = nullptr;
    QComboBox* m_days = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    Days m_period;  // the teacher's own period, also while other days are chosen
    QComboBox* m_drill = nullptr;
    QWidget* m_computerFilter = nullptr;  // caption and list
    QComboBox* m_computer = nullptr;
};
