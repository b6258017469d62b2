#pragma once

#include "journal/journal_rows.h"
#include "journal/pupil_names.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

// The journal's table as a model: the view asks only for the cells it shows, so a year of a
// whole school's entries scrolls as smoothly as one lesson's. Filtering and sorting work on
// row indices, never on copies of the rows.
class JournalTableModel : public QAbstractTableModel {
public:
    explicit JournalTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The rows and the table of their texts, handed over together: rows of another table are
    // never mixed in.
    void setRows(std::vector<JournalRow> rows, std::shared_ptr<TextTable> texts,
                 QStringList labels);
    void setFilter(const RowFilter& filter);
    // "Компьютер" when the files are a class folder's; the usual title when empty.
    void setFileColumnTitle(const QString& title);

    const std::vector<JournalRow>& rows() const { return m_rows; }
    const TextTable& texts() const { return *m_texts; }
    // For whoever keeps rows beyond this model's next rows (a print job, a chart).
    const std::shared_ptr<TextTable>& sharedTexts() const { return m_texts; }
    const QStringList& labels() const { return m_labels; }
    // The rows shown, in the order shown.
    const std::vector<int>& shown() const { return m_shown; }
    const JournalRow* rowAt(int shownRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    void sortShown();

    std::vector<JournalRow> m_rows;
    std::shared_ptr<TextTable> m_texts = std::make_shared<TextTable>();
    IdentityWarnings m_warnings;  // per row: why its account or surname needs a look
    QStringList m_labels;
    QString m_fileTitle;
    RowFilter m_filter;
    std::vector<int> m_shown;
    int m_sortColumn = static_cast<int>(JournalColumn::when);
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
};
