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
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <array>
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
constexpr std::array<int, 5> ColumnWidths{50, 230, 80, 330, 240};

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
    const QString separator = QStringLiteral(" \u205E ");
    const QString partsTitle = QStringList{text("TXT00130"), text("TXT00131"), text("TXT00132"), text("TXT00133"),
                                           text("TXT00134")}
                                   .join(separator);
    return {text("TXT00128"), text("TXT00129"), text("TXT00097"), partsTitle, text("TXT00190")};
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
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    const Units units(owner);
    setWindowTitle(QString::fromLatin1(InitialTitle));
    setFixedSize(units.x(ClientWidth), units.y(ClientHeight));

    m_model = new ResultListModel(columnTitles(), fonts.header, this);
    m_list = new QTreeView(this);
    m_list->setGeometry(units.rect(ResultListBox));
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
    for (int column = 0; column < static_cast<int>(ColumnWidths.size()); ++column)
        m_list->setColumnWidth(column, units.x(ColumnWidths[static_cast<std::size_t>(column)]));
    // The selection stays as visible when the list loses the focus.
    QPalette palette = m_list->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    m_list->setPalette(palette);

    auto* heading = new QGroupBox(text("TXT00135"), this);
    heading->setGeometry(units.rect(SectionHeadingBox));
    heading->setFont(fonts.section);

    auto* readingLabel = new QLabel(text("TXT00102"), this);
    readingLabel->setGeometry(units.rect(ReadingLabelBox));
    readingLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    readingLabel->setFont(fonts.text);

    const auto makeBar = [this, &units](const Box& box) {
        auto* bar = new QProgressBar(this);
        bar->setGeometry(units.rect(box));
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    };
    m_readingBar = makeBar(ReadingBarBox);

    auto* writingLabel = new QLabel(text("TXT00109"), this);
    writingLabel->setGeometry(units.rect(WritingLabelBox));
    writingLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    writingLabel->setFont(fonts.text);
    m_writingBar = makeBar(WritingBarBox);

    m_writeButton = new QPushButton(text("TXT00136"), this);
    m_writeButton->setGeometry(units.rect(WriteButtonBox));
    m_writeButton->setFont(fonts.startButton);
    m_writeButton->setEnabled(false);
    connect(m_writeButton, &QPushButton::clicked, this, &ProcessingWindow::writeClicked);

    m_cancelButton = new QPushButton(text("TXT00073"), this);
    m_cancelButton->setGeometry(units.rect(CancelButtonBox));
    m_cancelButton->setFont(fonts.button);
    connect(m_cancelButton, &QPushButton::clicked, this, &ProcessingWindow::cancelClicked);

    m_startTimer = new QTimer(this);
    m_startTimer->setSingleShot(true);
    m_startTimer->setInterval(StartTimerInterval);
    connect(m_startTimer, &QTimer::timeout, this, &ProcessingWindow::startTimerFired);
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
    m_cancelButton->setText(caption);
}

QString ProcessingWindow::cancelCaption() const
{
    return m_cancelButton->text();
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
