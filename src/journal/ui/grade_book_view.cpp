/*
 * Shows a grade book as a read-only table and saves it as CSV. setBook() keeps the book and
 * rebuilds the model from it, a row for a pupil and a column for a day; save() writes from the
 * kept book and not from the table, so the file does not depend on the model. The two methods
 * share m_book, and setBook() still needs the old one to decide where to scroll before it replaces
 * it.
 */
#include "journal/ui/grade_book_view.h"

#include "core/controls.h"
#include "journal/ui/save_place.h"
#include "journal/whole_file.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

GradeBookView::GradeBookView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    // Made without a parent: the layout hands its widgets to this view, which deletes them with
    // itself.
    m_caption = controls::named(new QLabel, "ОВедомости");
    m_caption->setWordWrap(true);
    // setBook() puts the caller's words into this text, and a "<" among them has to show as a "<",
    // not begin markup.
    m_caption->setTextFormat(Qt::PlainText);
    layout->addWidget(m_caption);
    auto* legend = new QLabel(
        QStringLiteral("В клетке — лучшая скорость ученика за день (в минуту) в каждом упражнении; "
                       "«—» — был, но ни одного упражнения; пусто — нет записей."));
    legend->setWordWrap(true);
    auto* save =
        controls::named(new QPushButton(QStringLiteral("В&едомость в CSV…")), "ВедомостьCSV");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(legend, 1);
    bottom->addWidget(save);
    layout->addLayout(bottom);
    m_model = new QStandardItemModel(this);
    m_table = controls::named(new QTableView, "Ведомость");
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control instead of walking through the cells; the arrow keys still
    // move between them.
    m_table->setTabKeyNavigation(false);
    m_table->setAlternatingRowColors(true);
    layout->addWidget(m_table, 1);
    connect(save, &QPushButton::clicked, this, &GradeBookView::save);
}

void GradeBookView::setBook(GradeBook book, const QString& what)
{
    // The latest lessons are what the teacher looks at: a new book opens at its last days, and
    // an entry arriving keeps the place the teacher scrolled to, unless that was the end.
    const QScrollBar* across = m_table->horizontalScrollBar();
    // Both values are read before the model is cleared, which resets the bar. A bar at 3 of 10 is
    // put back to 3; one at 10 of 10 goes to the new maximum.
    const bool atLatest = m_book.days.empty() || across->value() == across->maximum();
    const int place = across->value();
    m_book = std::move(book);
    m_caption->setText(QStringLiteral("Ведомость: %1").arg(what));
    m_model->clear();
    m_model->setColumnCount(static_cast<int>(m_book.days.size()));
    m_model->setRowCount(static_cast<int>(m_book.pupils.size()));
    for (std::size_t day = 0; day < m_book.days.size(); ++day) {
        m_model->setHorizontalHeaderItem(
            static_cast<int>(day),
            new QStandardItem(m_book.days[day].toString(QStringLiteral("dd.MM.yyyy"))));
    }
    for (qsizetype line = 0; line < m_book.pupils.size(); ++line) {
        const QString& pupil = m_book.pupils[line];
        m_model->setVerticalHeaderItem(
            static_cast<int>(line),
            new QStandardItem(pupil.isEmpty() ? QStringLiteral("(без фамилии)") : pupil));
        // Pupils and lines of cells are read by the same index, so the book has to hold a line of
        // cells for each pupil, in the same order.
        const auto& cells = m_book.cells[static_cast<std::size_t>(line)];
        for (std::size_t day = 0; day < cells.size(); ++day) {
            auto* item = new QStandardItem(gradeCellText(m_book, cells[day]));
            item->setToolTip(gradeCellDetails(cells[day]));
            item->setTextAlignment(Qt::AlignCenter);
            // The model owns the item from here on and deletes it at the next clear().
            m_model->setItem(static_cast<int>(line), static_cast<int>(day), item);
        }
    }
    // Widths are set before scrolling, since the bar's maximum follows from them.
    m_table->resizeColumnsToContents();
    m_table->horizontalScrollBar()->setValue(atLatest ? m_table->horizontalScrollBar()->maximum()
                                                      : place);
}

void GradeBookView::save()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить ведомость для электронной таблицы"),
        suggestedSavePath(QStringLiteral("ведомость.csv")), QStringLiteral("Таблица CSV (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    // An empty answer means the file is written; any other text is the reason it is not.
    if (const QString why = writeWholeFile(path, csv()); !why.isEmpty()) {
        QMessageBox::warning(this, window()->windowTitle(),
                             QStringLiteral("Ведомость не сохранена в «%1»: %2").arg(path, why));
    }
}
