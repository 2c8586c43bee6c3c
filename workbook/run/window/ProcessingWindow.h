#pragma once
// The processing window of a run: the result list, a progress bar each for reading and writing, the write
// button (control 100) and the cancel button (control 101), and the start timer 100. It only shows what the
// run tells it and reports its buttons and timer; the run decides.

#include <QFont>
#include <QWidget>

#include <cstddef>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeView;

namespace tallivor {

class ResultListModel;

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
    // The window title before and during reading.
    static constexpr const char* InitialTitle = "Verarbeitung \u2026";
    // Milliseconds from opening to the start of reading.
    static constexpr int StartTimerInterval = 500;

    // Builds the window hidden, owned by and later centred over owner; sizes scale with owner's resolution.
    ProcessingWindow(QWidget* owner, const ProcessingFonts& fonts);
    ~ProcessingWindow() override;

    // Shows the window centred over its owner, which it blocks as a modal dialog would.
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

    void setReadingProgress(int percent);
    void setWritingProgress(int percent);
    int readingProgress() const;
    int writingProgress() const;

    void setWriteEnabled(bool enabled);
    bool writeEnabled() const;
    void setCancelCaption(const QString& caption);
    QString cancelCaption() const;
    QPushButton& writeButton() { return *m_writeButton; }
    QPushButton& cancelButton() { return *m_cancelButton; }

    // Selects list row i and scrolls it into view.
    void selectRow(std::size_t index);
    void clearSelection();

    // Lets the next close go through; without it the window refuses to close (it has no close box).
    void allowClose() { m_closeAllowed = true; }

signals:
    void writeClicked();
    void cancelClicked();
    void startTimerFired();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();
    int unitsX(int units) const;
    int unitsY(int units) const;

    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    QWidget* m_heading = nullptr;
    QLabel* m_readingLabel = nullptr;
    QLabel* m_writingLabel = nullptr;
    QTreeView* m_list = nullptr;
    ResultListModel* m_model = nullptr;
    QProgressBar* m_readingBar = nullptr;
    QProgressBar* m_writingBar = nullptr;
    QPushButton* m_writeButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QTimer* m_startTimer = nullptr;
    bool m_closeAllowed = false;
};

} // namespace tallivor
