#pragma once
// The result list behind the processing window's list view: one row per sheet row read, shown in ten text
// columns: row number, cell text, gender value, each of the five name parts in a column of its own, the letter
// salutation line and where the gender came from. Before writing, the user may change a row's gender and parts;
// each change can be undone.

#include "workbook/run/ResultRow.h"
#include "workbook/run/RowEdit.h"
#include "workbook/run/WriteStep.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>

#include <utility>
#include <vector>

namespace tallivor {

class FirstNameDatabase;

// How many rows are in doubt, and how many the user changed.
struct ResultCounts {
    std::size_t withoutGender = 0; // names whose gender is not known
    std::size_t doubtful = 0;      // gender only from the last name's culture or a name used for both sexes
    std::size_t edited = 0;        // rows the user changed by hand
};

class ResultListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns.
    static constexpr int RowColumn = 0;
    static constexpr int CellColumn = 1;
    static constexpr int GenderColumn = 2;
    static constexpr int FirstPartColumn = 3; // the five parts follow
    static constexpr int SalutationColumn = 8;
    static constexpr int SourceColumn = 9;
    static constexpr int ColumnCount = 10;

    // titles: the ten column titles; headerFont: the font of the list's header.
    ResultListModel(QStringList titles, QFont headerFont, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Qt::EditRole of the gender column gives the analysis' own letter ("M", "F", "?" or empty).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The gender column takes "M", "F", "?" or empty; a part column its new text.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The length in bytes of a cell's text, without converting it: for finding the longest texts of a column.
    qsizetype textLength(int row, int column) const;

    // Appends rows at the end in one insertion, however many there are.
    void append(std::vector<ResultRow> rows);

    // The gender column shows what writing will write: these letters instead of the analysis' own.
    void setGenderLetters(GenderLetters letters);
    const GenderLetters& genderLetters() const { return m_genderLetters; }

    // The rows, in list order.
    const std::vector<ResultRow>& rows() const { return m_rows; }

    // What the lines of an edited row are made from: the run's name form and texts.
    void setDerivation(RowDerivation derivation) { m_derivation = std::move(derivation); }

    // Whether the gender and the parts can be changed (between reading and writing).
    void setEditingEnabled(bool enabled);
    bool editingEnabled() const { return m_editingEnabled; }

    // Gives the rows (list rows, any order) a gender value, in one change to undo; false when none changed.
    bool setGender(const std::vector<int>& rows, const std::string& gender);

    // Gives a row's first name to the other rows it now decides (ApplyRememberedFirstName), in one change to
    // undo together with nothing else; returns how many rows changed.
    std::size_t applyRememberedFirstName(int row, const std::string& name, char letter,
                                         const FirstNameDatabase& database);

    // Undoes the last change; false when there is none.
    bool undo();
    bool canUndo() const { return !m_undo.empty(); }

    // The rows in doubt and the rows changed, counted over the whole list.
    ResultCounts counts() const;

    // The name of a gender source as the list shows it («Anredewort», «eigene Liste» …).
    static QString sourceText(const ResultRow& row);

signals:
    // A change was made or undone.
    void rowsEdited();

private:
    using Change = std::vector<std::pair<std::size_t, ResultRow>>; // rows as they were before
    void recordChange(Change change);
    void emitChanged(const Change& change);

    QStringList m_titles;
    QFont m_headerFont;
    std::vector<ResultRow> m_rows;
    GenderLetters m_genderLetters;
    RowDerivation m_derivation;
    bool m_editingEnabled = false;
    std::vector<Change> m_undo;
};

} // namespace tallivor
