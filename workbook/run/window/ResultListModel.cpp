#include "workbook/run/window/ResultListModel.h"

#include <utility>

namespace tallivor {

ResultListModel::ResultListModel(QStringList titles, QFont headerFont, QObject* parent)
    : QAbstractTableModel(parent), m_titles(std::move(titles)), m_headerFont(std::move(headerFont))
{
}

int ResultListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ResultListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    // Texts are converted only for the rows on screen, so a list of 100,000 rows costs no conversion up front.
    const auto& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case 0:
        return QString::number(row.row);
    case 1:
        return QString::fromStdString(row.cellText);
    case 2:
        return QString::fromStdString(row.gender);
    case ColumnCount - 1:
        return QString::fromStdString(row.salutation);
    default:
        break;
    }
    const auto parts = SplitParts(row.parts);
    const auto part = static_cast<std::size_t>(index.column() - 3);
    if (part >= parts.size())
        return {};
    return QString::fromUtf8(parts[part].data(), static_cast<qsizetype>(parts[part].size()));
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_titles.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_titles[section];
    if (role == Qt::FontRole)
        return m_headerFont;
    return {};
}

void ResultListModel::append(std::vector<ResultRow> rows)
{
    if (rows.empty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    if (m_rows.empty()) {
        m_rows = std::move(rows);
    } else {
        m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    endInsertRows();
}

} // namespace tallivor
