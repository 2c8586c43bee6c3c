#pragma once
// The result list behind the processing window's list view: one row per sheet row read, five text columns
// (row number, cell text, gender value, parts text, salutation line).

#include "workbook/run/ResultRow.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>

#include <vector>

namespace tallivor {

class ResultListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // titles: the five column titles; headerFont: the font of the list's header.
    ResultListModel(QStringList titles, QFont headerFont, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Appends rows at the end in one insertion, however many there are.
    void append(std::vector<ResultRow> rows);

    // The rows, in list order.
    const std::vector<ResultRow>& rows() const { return m_rows; }

private:
    QStringList m_titles;
    QFont m_headerFont;
    std::vector<ResultRow> m_rows;
};

} // namespace tallivor
