#include "workbook/run/window/ProcessingWindow.h"

#include "settings/TextTable.h"
#include "settings/startup/StartupEnvironment.h"
#include "workbook/run/window/ResultListModel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <array>
#include <algorithm>
#include <cmath>

namespace tallivor {

namespace {

// Positions and sizes in units of 1/96 inch.
struct Box {
    int x, y, width, height;
};

constexpr int ClientWidth = 955;
constexpr int ClientHeight = 615;
constexpr Box ResultListBox{10, 10, 935, 435};
constexpr Box SectionHeadingBox{10, 460, 935, 15};
constexpr Box ReadingLabelBox{10, 490, 130, 20};
constexpr Box ReadingBarBox{160, 490, 710, 20};
constexpr Box WritingLabelBox{10, 520, 130, 20};
constexpr Box WritingBarBox{160, 520, 710, 20};
constexpr Box WriteButtonBox{420, 560, 230, 35};
constexpr Box CancelButtonBox{675, 560, 195, 35};
// Row, cell text, gender, then first names, last name, title, salutation word, suffix, and the salutation line;
// the list scrolls sideways where the window is narrower.
constexpr std::array<int, 9> ColumnWidths{50, 200, 80, 110, 120, 70, 70, 80, 300};
// Space between the two buttons, and from the cancel button to the window's right edge.
constexpr int ButtonGap = 25;
constexpr int RightMargin = ClientWidth - (CancelButtonBox.x + CancelButtonBox.width);

// Units to pixels, by the owner's resolution, like the main window's layout.
class Units {
public:
    explicit Units(const QWidget* owner)
    {
        if (owner) {
            m_x = owner->logicalDpiX() / 96.0;
            m_y = owner->logicalDpiY() / 96.0;
        } else if (const auto* screen = QGuiApplication::primaryScreen()) {
            m_x = screen->logicalDotsPerInchX() / 96.0;
            m_y = screen->logicalDotsPerInchY() / 96.0;
        }
    }
    int x(int units) const { return static_cast<int>(std::lround(units * m_x)); }
    int y(int units) const { return static_cast<int>(std::lround(units * m_y)); }
    QRect rect(const Box& box) const { return {x(box.x), y(box.y), x(box.width), y(box.height)}; }

private:
    double m_x = 1.0;
    double m_y = 1.0;
};

QString text(const char* key)
{
    return QString::fromStdString(Text(key));
}

QStringList columnTitles()
{
    return {text("TXT00128"), text("TXT00129"), text("TXT00097"), text("TXT00130"),
            text("TXT00131"), text("TXT00132"), text("TXT00133"), text("TXT00134"), text("TXT00190")};
}

// Alt + the caption's first letter presses the button: "Ergebnisse schreiben" (E), "Abbrechen" (A) and
// "Schließen" (S) differ in it.
QString withAccessLetter(const QString& caption)
{
    QString marked = caption;
    marked.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return marked.isEmpty() ? marked : marked.prepend(QLatin1Char('&'));
}

// A button wide enough for its caption, and never narrower than its place in the layout.
int buttonWidth(const QPushButton& button, int unitsWidth)
{
    return std::max(unitsWidth, button.sizeHint().width());
}

} // namespace

ProcessingFonts DefaultProcessingFonts()
{
    const Fonts shared = CreateFonts();
    QFont header(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    header.setPointSize(10);
    header.setBold(true);
    return {.text = shared.text,
            .startButton = shared.startButton,
            .section = shared.section,
            .button = shared.button,
            .header = header};
}

ProcessingWindow::ProcessingWindow(QWidget* owner, const ProcessingFonts& fonts)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint)
{
    const Units units(owner);
    m_scaleX = units.x(1000) / 1000.0;
    m_scaleY = units.y(1000) / 1000.0;
    setWindowTitle(QString::fromUtf8(InitialTitle));
    // The window can be made larger; the list grows with it, the rest keeps to the bottom edge.
    setMinimumSize(units.x(ClientWidth), units.y(ClientHeight));
    resize(units.x(ClientWidth), units.y(ClientHeight));

    m_model = new ResultListModel(columnTitles(), fonts.header, this);
    m_list = new QTreeView(this);
    m_list->setFont(fonts.text);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    // Equal row heights let the view place 100,000 rows without measuring each one.
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setModel(m_model);
    m_list->header()->setFont(fonts.header);
    m_list->header()->setStretchLastSection(false);
    const QFontMetrics headerMetrics(fonts.header);
    const QStringList titles = columnTitles();
    for (int column = 0; column < static_cast<int>(ColumnWidths.size()); ++column) {
        // A heading is never cut off: the column is at least as wide as its title in the bold header font.
        const int titleWidth = headerMetrics.horizontalAdvance(titles[column]) + units.x(24);
        m_list->setColumnWidth(column,
                               std::max(units.x(ColumnWidths[static_cast<std::size_t>(column)]), titleWidth));
    }
    // The window opens wide enough to show every column, as far as the screen allows; narrower, the list
    // scrolls sideways.
    int columnsWidth = m_list->frameWidth() * 2 + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int column = 0; column < static_cast<int>(ColumnWidths.size()); ++column)
        columnsWidth += m_list->columnWidth(column);
    const int missingWidth = columnsWidth - units.x(ResultListBox.width);
    if (missingWidth > 0) {
        const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        const int screenWidth = screen ? screen->availableGeometry().width() * 19 / 20 : width() + missingWidth;
        resize(std::clamp(width() + missingWidth, width(), std::max(width(), screenWidth)), height());
    }
    // The selection stays as visible when the list loses the focus.
    QPalette palette = m_list->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    m_list->setPalette(palette);

    auto* heading = new QGroupBox(text("TXT00135"), this);
    m_heading = heading;
    heading->setFont(fonts.section);

    auto* readingLabel = new QLabel(text("TXT00102"), this);
    m_readingLabel = readingLabel;
    readingLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    readingLabel->setFont(fonts.text);

    const auto makeBar = [this] {
        auto* bar = new QProgressBar(this);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    };
    m_readingBar = makeBar();

    auto* writingLabel = new QLabel(text("TXT00109"), this);
    m_writingLabel = writingLabel;
    writingLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    writingLabel->setFont(fonts.text);
    m_writingBar = makeBar();

    m_writeButton = new QPushButton(withAccessLetter(text("TXT00136")), this);
    m_writeButton->setFont(fonts.startButton);
    m_writeButton->setEnabled(false);
    connect(m_writeButton, &QPushButton::clicked, this, &ProcessingWindow::writeClicked);

    m_cancelButton = new QPushButton(withAccessLetter(text("TXT00073")), this);
    m_cancelButton->setFont(fonts.button);
    connect(m_cancelButton, &QPushButton::clicked, this, &ProcessingWindow::cancelClicked);

    m_startTimer = new QTimer(this);
    m_startTimer->setSingleShot(true);
    m_startTimer->setInterval(StartTimerInterval);
    connect(m_startTimer, &QTimer::timeout, this, &ProcessingWindow::startTimerFired);
    placeControls();
}

int ProcessingWindow::unitsX(int units) const
{
    return static_cast<int>(std::lround(units * m_scaleX));
}

int ProcessingWindow::unitsY(int units) const
{
    return static_cast<int>(std::lround(units * m_scaleY));
}

void ProcessingWindow::placeControls()
{
    // What the window has beyond its first size goes to the list; the controls below it move down with the
    // bottom edge, the bars and the heading grow to the right.
    const int extraWidth = std::max(0, width() - unitsX(ClientWidth));
    const int extraHeight = std::max(0, height() - unitsY(ClientHeight));
    const auto place = [&](QWidget* widget, const Box& box, bool growsWide, bool growsHigh, bool movesDown) {
        widget->setGeometry(unitsX(box.x), unitsY(box.y) + (movesDown ? extraHeight : 0),
                            unitsX(box.width) + (growsWide ? extraWidth : 0),
                            unitsY(box.height) + (growsHigh ? extraHeight : 0));
    };
    place(m_list, ResultListBox, true, true, false);
    place(m_heading, SectionHeadingBox, true, false, true);
    place(m_readingLabel, ReadingLabelBox, false, false, true);
    place(m_readingBar, ReadingBarBox, true, false, true);
    place(m_writingLabel, WritingLabelBox, false, false, true);
    place(m_writingBar, WritingBarBox, true, false, true);

    // The buttons keep their distance from the right edge and are as wide as their captions need.
    const int cancelWidth = buttonWidth(*m_cancelButton, unitsX(CancelButtonBox.width));
    const int writeWidth = buttonWidth(*m_writeButton, unitsX(WriteButtonBox.width));
    const int cancelX = width() - unitsX(RightMargin) - cancelWidth;
    const int writeX = cancelX - unitsX(ButtonGap) - writeWidth;
    m_cancelButton->setGeometry(cancelX, unitsY(CancelButtonBox.y) + extraHeight, cancelWidth,
                                unitsY(CancelButtonBox.height));
    m_writeButton->setGeometry(writeX, unitsY(WriteButtonBox.y) + extraHeight, writeWidth,
                               unitsY(WriteButtonBox.height));
}

void ProcessingWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

ProcessingWindow::~ProcessingWindow() = default;

void ProcessingWindow::showOverOwner()
{
    setWindowModality(Qt::WindowModal);
    if (auto* owner = parentWidget()) {
        const QRect ownerFrame = owner->frameGeometry();
        move(ownerFrame.center() - QPoint(width() / 2, height() / 2));
    }
    show();
}

void ProcessingWindow::startStartTimer(int milliseconds)
{
    m_startTimer->start(milliseconds);
}

void ProcessingWindow::stopStartTimer()
{
    m_startTimer->stop();
}

bool ProcessingWindow::startTimerActive() const
{
    return m_startTimer->isActive();
}

int ProcessingWindow::startTimerInterval() const
{
    return m_startTimer->interval();
}

void ProcessingWindow::setReadingProgress(int percent)
{
    m_readingBar->setValue(percent);
}

void ProcessingWindow::setWritingProgress(int percent)
{
    m_writingBar->setValue(percent);
}

int ProcessingWindow::readingProgress() const
{
    return m_readingBar->value();
}

int ProcessingWindow::writingProgress() const
{
    return m_writingBar->value();
}

void ProcessingWindow::setWriteEnabled(bool enabled)
{
    m_writeButton->setEnabled(enabled);
}

bool ProcessingWindow::writeEnabled() const
{
    return m_writeButton->isEnabled();
}

void ProcessingWindow::setCancelCaption(const QString& caption)
{
    m_cancelButton->setText(withAccessLetter(caption));
    placeControls();
}

QString ProcessingWindow::cancelCaption() const
{
    // The caption without its access mark; a doubled mark is a plain "&".
    QString caption = m_cancelButton->text();
    if (caption.startsWith(QLatin1Char('&')))
        caption.remove(0, 1);
    return caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

void ProcessingWindow::selectRow(std::size_t index)
{
    const QModelIndex item = m_model->index(static_cast<int>(index), 0);
    if (!item.isValid())
        return;
    m_list->selectionModel()->select(item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(item);
}

void ProcessingWindow::clearSelection()
{
    m_list->selectionModel()->clearSelection();
}

void ProcessingWindow::closeEvent(QCloseEvent* event)
{
    if (m_closeAllowed)
        event->accept();
    else
        event->ignore();
}

} // namespace tallivor
