/*
 * Keeps the loaded rows in one vector and shows them through m_shown, a list of indices into it
 * that filtering picks and sorting reorders. New rows or a new filter rebuild that list inside a
 * model reset, while a click on a header only reorders it and carries the selection along. A row
 * number from a view therefore has to pass through m_shown before it can reach a row or its
 * warning.
 */
#include "journal/ui/journal_table_model.h"

#include "journal/pupil_names.h"

#include <QApplication>
#include <QStyle>

// The members are set before the filtering and sorting that read them: filteredRows() needs rows
// and texts, and sortShown() needs the labels as well. The last filter and sort order carry over
// to the new rows.
void JournalTableModel::setRows(std::vector<JournalRow> rows, std::shared_ptr<TextTable> texts,
                                QStringList labels)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_texts = std::move(texts);
    // Indexed like m_rows, not like the rows on screen.
    m_warnings = identityWarnings(m_rows);
    m_labels = std::move(labels);
    m_shown = filteredRows(m_rows, *m_texts, m_filter);
    sortShown();
    endResetModel();
}

void JournalTableModel::setFilter(const RowFilter& filter)
{
    // Returning without a reset also leaves the view's current row and selection as they were.
    if (filter == m_filter) {
        return;  // new rows were filtered and sorted as they came: not a second time
    }
    beginResetModel();
    m_filter = filter;
    m_shown = filteredRows(m_rows, *m_texts, m_filter);
    sortShown();
    endResetModel();
}

void JournalTableModel::setFileColumnTitle(const QString& title)
{
    m_fileTitle = title;
    emit headerDataChanged(Qt::Horizontal, static_cast<int>(JournalColumn::file),
                           static_cast<int>(JournalColumn::file));
}

// With m_shown = {5, 2}, shown row 1 is m_rows[2]. An invalid index has row -1 and gives nullptr.
// The pointer holds only until the next setRows().
const JournalRow* JournalTableModel::rowAt(int shownRow) const
{
    if (shownRow < 0 || shownRow >= static_cast<int>(m_shown.size())) {
        return nullptr;
    }
    return &m_rows[static_cast<std::size_t>(m_shown[static_cast<std::size_t>(shownRow)])];
}

int JournalTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

int JournalTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : journalColumnCount;
}

QVariant JournalTableModel::data(const QModelIndex& index, int role) const
{
    const JournalRow* row = rowAt(index.row());
    if (row == nullptr) {
        return {};
    }
    const auto column = static_cast<JournalColumn>(index.column());
    if (role == Qt::DisplayRole) {
        return cellText(*row, column, m_labels, CellStyle::withUnits);
    }
    // An entry whose account and surname do not match is marked at its account.
    if (column == JournalColumn::account &&
        (role == Qt::ToolTipRole || role == Qt::DecorationRole)) {
        // The same two steps as in rowAt(), whose range check above has already vouched for the
        // row.
        const QString& warning =
            m_warnings[static_cast<std::size_t>(m_shown[static_cast<std::size_t>(index.row())])];
        if (warning.isEmpty()) {
            return {};
        }
        if (role == Qt::ToolTipRole) {
            return warning;
        }
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    }
    if (role == Qt::TextAlignmentRole) {
        // Depends on the order of JournalColumn: what stands from units to speed is aligned as
        // numbers.
        const bool number = column >= JournalColumn::units && column <= JournalColumn::speed;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant JournalTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < journalColumnCount) {
        if (section == static_cast<int>(JournalColumn::file) && !m_fileTitle.isEmpty()) {
            return m_fileTitle;
        }
        return columnTitle(static_cast<JournalColumn>(section));
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void JournalTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= journalColumnCount) {
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The current and selected rows stay on the same entries after the sort.
    const QModelIndexList before = persistentIndexList();
    // Remembers the entries by their index in m_rows, which the sort does not change, unlike their
    // place in m_shown.
    std::vector<int> rowsBefore;
    for (const QModelIndex& index : before) {
        rowsBefore.push_back(m_shown[static_cast<std::size_t>(index.row())]);
    }
    m_sortColumn = column;
    m_sortOrder = order;
    sortShown();
    // The inverse of m_shown: {5, 2, 7} gives placeOf[5] = 0, placeOf[2] = 1, placeOf[7] = 2, and
    // -1 for rows filtered out. Sorting keeps the same set of shown rows, so a remembered row
    // still has a place.
    std::vector<int> placeOf(m_rows.size(), -1);
    for (std::size_t place = 0; place < m_shown.size(); ++place) {
        placeOf[static_cast<std::size_t>(m_shown[place])] = static_cast<int>(place);
    }
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i) {
        after << index(placeOf[static_cast<std::size_t>(rowsBefore[static_cast<std::size_t>(i)])],
                       before[i].column());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Reorders m_shown without telling the views; callers wrap it in a reset or a layout change.
void JournalTableModel::sortShown()
{
    sortRows(m_shown, m_rows, *m_texts, static_cast<JournalColumn>(m_sortColumn),
             m_sortOrder == Qt::AscendingOrder, m_labels);
}
