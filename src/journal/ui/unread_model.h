#pragma once

#include "journal/results_entry.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// The lines of the opened files that are in no entry read: file, line number and text, so the
// teacher sees what was left out and where to look.
class UnreadModel : public QAbstractTableModel {
public:
    explicit UnreadModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    struct Item {
        int file = 0;
        UnreadLine line;
    };
    void setItems(std::vector<Item> items, QStringList labels);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Item> m_items;
    QStringList m_labels;
};
