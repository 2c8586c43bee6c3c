#pragma once
// The main window: menu bar, white header with the logo, the form of controls built from the layout table,
// and the status bar. Every user action leaves the window as an Event through eventRaised().

#include "settings/startup/StartupEnvironment.h"
#include "ui/Event.h"

#include <QHash>
#include <QMainWindow>
#include <QPixmap>

class QAction;
class QLabel;

namespace tallivor {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // OpenMainWindow: builds the window hidden; scale is device pixels per unit in x and y (0: from the screen).
    MainWindow(const Fonts& fonts, const QPixmap& logo, double scaleX = 0, double scaleY = 0);
    ~MainWindow() override;

    // The control with a number, or nullptr when there is none.
    QWidget* control(int number) const;

    // The control with a number as a widget type, or nullptr.
    template <class T> T* controlAs(int number) const { return qobject_cast<T*>(control(number)); }

    // The action of a menu item, or nullptr.
    QAction* menuItem(int number) const;

    // Sets or reads a status-bar field (0 to 2).
    void setStatusField(int field, const QString& text);
    QString statusField(int field) const;

    // Shows the window minimised, sized to fit its screen and centred on it (the last step of building it).
    void showMinimisedCentred();

    // The form that holds the controls at their scaled places; it scrolls where the window is smaller.
    QWidget* form() const { return m_form; }

    // Sizes the window to its form where the screen has room, smaller (the form then scrolls) where it has not.
    void fitToScreen();

    // Brings the window out of the minimised state, to the front.
    void restoreAndRaise();

    // Shows each column list's entries as "A – Name" where headings[i] (column i + 1) is not empty, else as
    // the bare letters; the selections stay.
    void setColumnHeadings(const QStringList& headings);

    // Fills the sheet list: "Aktives Tabellenblatt", then the workbook's sheets. The sheet chosen stays chosen;
    // when the workbook has no sheet of that name it stays as an entry of its own that says so.
    void setSheetNames(const QStringList& names);

    // Chooses a sheet by name (empty: the active sheet); a name the list does not hold becomes an entry of its own.
    void setSheetChoice(const QString& name);

    // The sheet chosen in the sheet list; empty for the active sheet.
    QString sheetChoice() const;

    // From now on files dropped on the window and on the output-workbook field raise drop events.
    void acceptDroppedFiles();

    // Device pixels per unit.
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }

signals:
    // A menu item, a control, a drop or the close box.
    void eventRaised(const tallivor::Event& event);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildStatusBar();
    void buildControls(const Fonts& fonts, const QPixmap& logo);
    void applyAccessKeys();
    QRect scaled(int x, int y, int width, int height) const;
    void raise(const Event& event);
    void post(const Event& event);

    double m_scaleX;
    double m_scaleY;
    QHash<int, QWidget*> m_controls;
    QHash<int, QAction*> m_menuItems;
    QLabel* m_statusFields[3] = {};
    QWidget* m_form = nullptr;
    bool m_dropsAccepted = false;
};

// Device pixels per unit of 1/96 inch on the primary screen, horizontally or vertically (1 without a screen).
double ScreenScale(bool horizontal);

// The text with "&" before the first occurrence of at (an access letter), and every "&" of its own doubled;
// without at, or when at does not occur, only the doubling.
QString WithAccessLetter(const QString& text, const char* at);

// The 52 column letters A to Z and AA to AZ.
QStringList ColumnLetters();

} // namespace tallivor
