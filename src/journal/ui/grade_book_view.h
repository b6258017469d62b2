#pragma once

#include "journal/lesson_days.h"

#include <QWidget>

class QLabel;
class QStandardItemModel;
class QTableView;

// The lesson-day grade book: a pupil a line, a lesson day a column, in each cell the pupil's
// best speed of the day in each drill done. Best, not median: a pupil runs a drill several
// times a lesson while warming up, and the best run is what he can do that day; the class's
// median is in the class chart. It follows the journal's filters, so choosing one drill gives
// plain numbers, and a class from the class list gives its pupils, those without entries too.
class GradeBookView : public QWidget {
public:
    explicit GradeBookView(QWidget* parent = nullptr);

    void setBook(GradeBook book, const QString& what);
    const GradeBook& book() const { return m_book; }
    // The grade book as the spreadsheet file "Ведомость в CSV…" writes.
    QByteArray csv() const { return gradeBookCsv(m_book); }
    // "Ведомость в CSV…": asks where, and writes it there.
    void save();

private:
    GradeBook m_book;
    QLabel* m_caption = nullptr;
    QStandardItemModel* m_model = nullptr;
    QTableView* m_table = nullptr;
};
