/*
 * Serves a list of unread lines to a view as a read-only table of three columns. setItems()
 * replaces the whole content, and data() looks up each item's file number in the label list kept
 * beside the items.
 */
#include "journal/ui/unread_model.h"

void UnreadModel::setItems(std::vector<Item> items, QStringList labels)
{
    // Items and labels change together inside one reset: a file number is an index into the
    // labels, so new items shown with old labels would name the wrong file.
    beginResetModel();
    m_items = std::move(items);
    m_labels = std::move(labels);
    endResetModel();
}

int UnreadModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

int UnreadModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant UnreadModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || index.row() < 0 ||
        index.row() >= static_cast<int>(m_items.size())) {
        return {};
    }
    const Item& item = m_items[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
        case 0:
            return item.file < m_labels.size() ? m_labels[item.file] : QString();
        case 1:
            return item.line.line;
        default:
            // An entry's blank first line is unread with the rest of it: an empty cell would
            // look like nothing at all.
            return item.line.text.isEmpty() ? QStringLiteral("(пустая строка)") : item.line.text;
    }
}

QVariant UnreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
            case 0:
                return QStringLiteral("Файл");
            case 1:
                return QStringLiteral("Строка");
            case 2:
                return QStringLiteral("Текст");
            default:
                break;
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
