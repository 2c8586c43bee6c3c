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

    // Shows the window minimised and centred (the last step of building it).
    void showMinimisedCentred();

    // Brings the window out of the minimised state, to the front.
    void restoreAndRaise();

    // Shows each column list's entries as "A – Name" where headings[i] (column i + 1) is not empty, else as
    // the bare letters; the selections stay.
    void setColumnHeadings(const QStringList& headings);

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
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Narrows the scale where the window at the screen's scale would not fit the screen (a small screen at a high
    // scaling): the form then keeps its proportions and stays whole on the screen.
    void fitToScreen();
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
    bool m_dropsAccepted = false;
};

// Device pixels per unit of 1/96 inch on the primary screen, horizontally or vertically (1 without a screen).
double ScreenScale(bool horizontal);

// Units of the window manager's title bar allowed for when the window is fitted to the screen.
inline constexpr int TitleBarAllowance = 30;

// The scale (pixels per unit) at which units fit into the available pixels less the chrome: the given scale
// when it fits, else the smaller fitting one.
double FittingScale(double scale, int availablePixels, int chromePixels, int units);

// The text with "&" before the first occurrence of at (an access letter), and every "&" of its own doubled;
// without at, or when at does not occur, only the doubling.
QString WithAccessLetter(const QString& text, const char* at);

// The 52 column letters A to Z and AA to AZ.
QStringList ColumnLetters();

} // namespace tallivor
