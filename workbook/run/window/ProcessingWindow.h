#pragma once
// The processing window of a run: the result list with a status line below it, a progress bar each for reading
// and writing, the write button (control 100) and the cancel button (control 101), and the start timer 100. It
// only shows what the run tells it and reports its buttons, its close box, Escape and its timer; the run decides.

#include <QFont>
#include <QWidget>

#include <cstddef>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeView;

namespace tallivor {

class ResultListModel;
class UncertainRowsFilter;

// The fonts of the window's controls.
struct ProcessingFonts {
    QFont text;        // labels and the list
    QFont startButton; // the write button
    QFont section;     // the section heading
    QFont button;      // the cancel button
    QFont header;      // the list's header: bold 10 points of the default face
};

// The fonts of the start-up environment that the window uses, and the bold header font.
ProcessingFonts DefaultProcessingFonts();

class ProcessingWindow : public QWidget {
    Q_OBJECT
public:
    // Milliseconds from opening to the start of reading.
    static constexpr int StartTimerInterval = 500;

    // Builds the window hidden, owned by owner (the main window, which it stays in front of) and later placed
    // over it; sizes scale with owner's resolution.
    ProcessingWindow(QWidget* owner, const ProcessingFonts& fonts);
    ~ProcessingWindow() override;

    // Shows the window over its owner, which it blocks as a modal dialog would, sized and placed to lie whole on
    // the owner's screen.
    void showOverOwner();

    // Starts and stops the start timer 100 (single shot), by default of StartTimerInterval milliseconds.
    void startStartTimer(int milliseconds = StartTimerInterval);
    void stopStartTimer();
    bool startTimerActive() const;
    // Milliseconds of the start timer as last started.
    int startTimerInterval() const;

    // The result list.
    ResultListModel& resultList() { return *m_model; }
    QTreeView& listView() { return *m_list; }

    // Whether the list shows only its uncertain rows («Nur unsichere Zeilen»).
    void setOnlyUncertainRows(bool only);
    bool onlyUncertainRows() const;
    // Whether the column of the gender's source shows.
    void setSourceShown(bool shown);
    bool sourceShown() const;
    // The list rows selected, in list order; the current row (-1 for none).
    std::vector<int> selectedRows() const;
    int currentRow() const;
    // Gives the selected rows a gender: "M", "F", "?" (the keys M, W or F, and ?).
    void setGenderOfSelectedRows(const std::string& gender);
    // Undoes the last change of the list (Strg+Z).
    void undo();
    // The counts of rows in doubt and changed, below the list.
    QString countsText() const;
    QCheckBox& onlyUncertainBox() { return *m_onlyUncertain; }
    QCheckBox& sourceBox() { return *m_showSource; }
    QPushButton& rememberButton() { return *m_rememberButton; }
    QPushButton& undoButton() { return *m_undoButton; }

    // Sizes the list's columns to their content, as far as the list's width allows: where it does not, headings
    // wider than their texts give way first, then the longest columns; cut texts show whole in a tooltip.
    void fitColumns();

    // The whole text of a cell that its column shows cut, for its tooltip; empty when it shows whole.
    QString toolTipAt(const QModelIndex& index) const;

    void setReadingProgress(int percent);
    void setWritingProgress(int percent);
    int readingProgress() const;
    int writingProgress() const;

    // The write button; the list can be changed exactly while it is enabled.
    void setWriteEnabled(bool enabled);
    bool writeEnabled() const;
    void setCancelCaption(const QString& caption);
    QString cancelCaption() const;
    QPushButton& writeButton() { return *m_writeButton; }
    QPushButton& cancelButton() { return *m_cancelButton; }

    // The line below the list: how many rows were read or written.
    void setStatusText(const QString& text);
    QString statusText() const;

    // Selects list row i and scrolls it into view.
    void selectRow(std::size_t index);
    void clearSelection();

    // Lets the next close go through; until then the close box is a click on the cancel button.
    void allowClose() { m_closeAllowed = true; }

signals:
    void writeClicked();
    // The cancel button, the close box or Escape.
    void cancelClicked();
    void startTimerFired();
    // «Vorname merken» for the current row.
    void rememberClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shares the list's width among the columns by their natural widths.
    void applyColumnWidths();
    // The window's width that shows every column whole (at least its present width).
    int wantedWidth() const;
    // Sizes the window to wanted as far as its screen allows and places it over its owner, whole on the screen.
    void placeOverOwner(QSize wanted);
    // Widens a shown window for the columns of the rows read.
    void growToColumns();
    // Shows the counts of the rows in doubt and changed, and which buttons can act.
    void refreshEditing();
    int unitsX(int units) const;
    int unitsY(int units) const;

    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    QTreeView* m_list = nullptr;
    ResultListModel* m_model = nullptr;
    UncertainRowsFilter* m_filter = nullptr;
    QCheckBox* m_onlyUncertain = nullptr;
    QCheckBox* m_showSource = nullptr;
    QLabel* m_counts = nullptr;
    QPushButton* m_rememberButton = nullptr;
    QPushButton* m_undoButton = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_readingBar = nullptr;
    QProgressBar* m_writingBar = nullptr;
    QPushButton* m_writeButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QTimer* m_startTimer = nullptr;
    std::vector<int> m_headingWidths; // each column's heading
    std::vector<int> m_contentWidths; // each column's texts, as last measured
    bool m_closeAllowed = false;
};

} // namespace tallivor
