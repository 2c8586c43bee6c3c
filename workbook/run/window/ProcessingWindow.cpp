#include "workbook/run/window/ProcessingWindow.h"

#include "settings/TextTable.h"
#include "settings/startup/StartupEnvironment.h"
#include "settings/startup/WindowPlacement.h"
#include "workbook/run/window/ColumnWidths.h"
#include "workbook/run/window/ResultListModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tallivor {

namespace {

// The window's first size in units of 1/96 inch, before the list's columns widen it.
constexpr int ClientWidth = 955;
constexpr int ClientHeight = 615;
// Space around and between the controls, and the width of the labels before the progress bars.
constexpr int Margin = 10;
constexpr int LabelWidth = 130;
constexpr int ButtonHeight = 35;
constexpr int WriteButtonWidth = 230;
constexpr int CancelButtonWidth = 195;
constexpr int ButtonGap = 25;
// Rows measured for the columns' widths: the first ones, and in each column the ones with the longest texts.
constexpr int FirstRowsMeasured = 500;
constexpr int LongestRowsMeasured = 20;
// Room for the cell's margins beside its text, and for a heading's margins (units).
constexpr int CellPadding = 12;
constexpr int HeadingPadding = 16;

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

private:
    double m_x = 1.0;
    double m_y = 1.0;
};

QString text(const char* key)
{
    return QString::fromStdString(Text(key));
}

// A count with German digit grouping ("20.000").
QString grouped(std::size_t count)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(static_cast<qulonglong>(count));
}

QStringList columnTitles()
{
    return {text("TXT00128"), text("TXT00129"), text("TXT00097"), text("TXT00130"), text("TXT00131"),
            text("TXT00132"), text("TXT00133"), text("TXT00134"), text("TXT00190"), text("TXT03302")};
}

// Alt + the caption's first letter presses the button: "Ergebnisse schreiben" (E), "Abbrechen" (A) and
// "Schließen" (S) differ in it.
QString withAccessLetter(const QString& caption)
{
    QString marked = caption;
    marked.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return marked.isEmpty() ? marked : marked.prepend(QLatin1Char('&'));
}

// A cell's text is shown whole in a tooltip where the column is too narrow for it. The gender is chosen from a
// list, the parts are edited as text.
class CutTextDelegate : public QStyledItemDelegate {
public:
    CutTextDelegate(const GenderLetters* letters, QObject* parent) : QStyledItemDelegate(parent), m_letters(letters) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() != ResultListModel::GenderColumn)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        const std::pair<std::string, const char*> choices[] = {
            {"M", "TXT03318"}, {"F", "TXT03319"}, {"?", "TXT03320"}, {"", "TXT03321"}};
        for (const auto& [gender, word] : choices) {
            const QString written = QString::fromStdString(m_letters->written(gender));
            box->addItem(written.isEmpty() ? text(word) : written + QStringLiteral(" \u2013 ") + text(word),
                         QString::fromStdString(gender));
        }
        // A choice is the whole edit: it is taken at once.
        connect(box, &QComboBox::activated, box, [this, box] {
            auto* self = const_cast<CutTextDelegate*>(this);
            emit self->commitData(box);
            emit self->closeEditor(box);
        });
        QTimer::singleShot(0, box, &QComboBox::showPopup);
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            box->setCurrentIndex(std::max(0, box->findData(index.data(Qt::EditRole))));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, box->currentData(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString whole = index.data().toString();
        if (!whole.isEmpty() && option.fontMetrics.horizontalAdvance(whole) + CellPadding > option.rect.width())
            QToolTip::showText(event->globalPos(), whole, view, option.rect);
        else
            QToolTip::hideText();
        return true;
    }

private:
    const GenderLetters* m_letters;
};

} // namespace

// Shows all rows, or only the uncertain ones. Rows stay where they are while the user changes them: a row set
// right does not vanish under the mouse, only when the switch is used again.
class UncertainRowsFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setOnlyUncertain(bool only)
    {
        if (m_only == only)
            return;
        // One reset instead of a removal or insertion for every stretch of rows: on a long list the view
        // would handle each of thousands of them on its own.
        beginResetModel();
        m_only = only;
        endResetModel();
    }
    bool onlyUncertain() const { return m_only; }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        if (!m_only)
            return true;
        const auto& rows = static_cast<const ResultListModel*>(sourceModel())->rows();
        return row >= 0 && static_cast<std::size_t>(row) < rows.size() && IsUncertainRow(rows[static_cast<std::size_t>(row)]);
    }

private:
    bool m_only = false;
};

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
    // A dialog of its owner: the window manager keeps it in front of the main window it blocks. It can grow, so it
    // has a maximise button; its close box is the cancel button's.
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    const Units units(owner);
    m_scaleX = units.x(1000) / 1000.0;
    m_scaleY = units.y(1000) / 1000.0;

    m_model = new ResultListModel(columnTitles(), fonts.header, this);
    m_filter = new UncertainRowsFilter(this);
    m_filter->setDynamicSortFilter(false);
    m_filter->setSourceModel(m_model);
    m_list = new QTreeView(this);
    m_list->setFont(fonts.text);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    // Equal row heights let the view place 100,000 rows without measuring each one.
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows may get one gender at once.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::SelectedClicked);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setItemDelegate(new CutTextDelegate(&m_model->genderLetters(), m_list));
    m_list->setModel(m_filter);
    m_list->installEventFilter(this);
    // A click on a gender opens its choice at once.
    connect(m_list, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == ResultListModel::GenderColumn && (index.flags() & Qt::ItemIsEditable) &&
            QApplication::keyboardModifiers() == Qt::NoModifier)
            m_list->edit(index);
    });
    // New rows may need wider columns.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &ProcessingWindow::fitColumns);
    m_list->header()->setFont(fonts.header);
    m_list->header()->setTextElideMode(Qt::ElideRight);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setMinimumSectionSize(units.x(20));
    // The selection stays as visible when the list loses the focus.
    QPalette palette = m_list->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    m_list->setPalette(palette);

    m_status = new QLabel(this);
    m_status->setFont(fonts.text);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_onlyUncertain = new QCheckBox(text("TXT03310"), this);
    m_onlyUncertain->setFont(fonts.text);
    connect(m_onlyUncertain, &QCheckBox::toggled, this, &ProcessingWindow::setOnlyUncertainRows);
    m_showSource = new QCheckBox(text("TXT03311"), this);
    m_showSource->setFont(fonts.text);
    connect(m_showSource, &QCheckBox::toggled, this, &ProcessingWindow::setSourceShown);
    m_counts = new QLabel(this);
    m_counts->setFont(fonts.text);
    m_undoButton = new QPushButton(text("TXT03313"), this);
    m_undoButton->setFont(fonts.text);
    connect(m_undoButton, &QPushButton::clicked, this, &ProcessingWindow::undo);
    m_rememberButton = new QPushButton(text("TXT03312"), this);
    m_rememberButton->setFont(fonts.text);
    connect(m_rememberButton, &QPushButton::clicked, this, &ProcessingWindow::rememberClicked);
    auto* undoShortcut = new QShortcut(QKeySequence::Undo, this);
    undoShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undoShortcut, &QShortcut::activated, this, &ProcessingWindow::undo);
    connect(m_model, &ResultListModel::rowsEdited, this, &ProcessingWindow::refreshEditing);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &ProcessingWindow::refreshEditing);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &ProcessingWindow::refreshEditing);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ProcessingWindow::refreshEditing);

    auto* heading = new QGroupBox(text("TXT00135"), this);
    heading->setFont(fonts.section);
    heading->setFlat(true);
    heading->setFixedHeight(units.y(15) + QFontMetrics(fonts.section).height() / 2);

    const auto makeLabel = [this, &fonts, &units](const char* key) {
        auto* label = new QLabel(text(key), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(fonts.text);
        label->setMinimumWidth(std::min(units.x(LabelWidth), label->sizeHint().width()));
        return label;
    };
    const auto makeBar = [this, &units] {
        auto* bar = new QProgressBar(this);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar->setFixedHeight(units.y(20));
        return bar;
    };
    QLabel* readingLabel = makeLabel("TXT00102");
    m_readingBar = makeBar();
    QLabel* writingLabel = makeLabel("TXT00109");
    m_writingBar = makeBar();

    m_writeButton = new QPushButton(withAccessLetter(text("TXT00136")), this);
    m_writeButton->setFont(fonts.startButton);
    m_writeButton->setEnabled(false);
    m_writeButton->setMinimumSize(std::min(units.x(WriteButtonWidth), m_writeButton->sizeHint().width() * 2),
                                  units.y(ButtonHeight));
    connect(m_writeButton, &QPushButton::clicked, this, &ProcessingWindow::writeClicked);

    m_cancelButton = new QPushButton(withAccessLetter(text("TXT00073")), this);
    m_cancelButton->setFont(fonts.button);
    m_cancelButton->setMinimumSize(std::min(units.x(CancelButtonWidth), m_cancelButton->sizeHint().width() * 2),
                                   units.y(ButtonHeight));
    connect(m_cancelButton, &QPushButton::clicked, this, &ProcessingWindow::cancelClicked);

    // The list takes what the window has beyond the rest; the bars grow to the right, the buttons keep right.
    auto* bars = new QGridLayout;
    bars->setHorizontalSpacing(units.x(2 * Margin));
    bars->setVerticalSpacing(units.y(Margin));
    bars->addWidget(readingLabel, 0, 0);
    bars->addWidget(m_readingBar, 0, 1);
    bars->addWidget(writingLabel, 1, 0);
    bars->addWidget(m_writingBar, 1, 1);
    bars->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(units.x(ButtonGap));
    buttons->addStretch(1);
    buttons->addWidget(m_writeButton);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(units.x(Margin), units.y(Margin), units.x(Margin), units.y(Margin));
    layout->setSpacing(units.y(Margin / 2));
    auto* editing = new QHBoxLayout;
    editing->setSpacing(units.x(Margin));
    editing->addWidget(m_onlyUncertain);
    editing->addWidget(m_showSource);
    editing->addSpacing(units.x(Margin));
    editing->addWidget(m_counts, 1);
    editing->addWidget(m_undoButton);
    editing->addWidget(m_rememberButton);

    layout->addWidget(m_list, 1);
    layout->addLayout(editing);
    layout->addWidget(m_status);
    layout->addSpacing(units.y(Margin));
    layout->addWidget(heading);
    layout->addLayout(bars);
    layout->addSpacing(units.y(Margin));
    layout->addLayout(buttons);

    m_startTimer = new QTimer(this);
    m_startTimer->setSingleShot(true);
    m_startTimer->setInterval(StartTimerInterval);
    connect(m_startTimer, &QTimer::timeout, this, &ProcessingWindow::startTimerFired);

    resize(units.x(ClientWidth), units.y(ClientHeight));
    m_list->setColumnHidden(ResultListModel::SourceColumn, true);
    fitColumns();
    refreshEditing();
}

void ProcessingWindow::setOnlyUncertainRows(bool only)
{
    if (m_onlyUncertain->isChecked() != only) {
        m_onlyUncertain->setChecked(only); // comes back here through toggled
        return;
    }
    m_filter->setOnlyUncertain(only);
}

bool ProcessingWindow::onlyUncertainRows() const
{
    return m_filter->onlyUncertain();
}

void ProcessingWindow::setSourceShown(bool shown)
{
    if (m_showSource->isChecked() != shown) {
        m_showSource->setChecked(shown);
        return;
    }
    m_list->setColumnHidden(ResultListModel::SourceColumn, !shown);
    applyColumnWidths();
}

bool ProcessingWindow::sourceShown() const
{
    return !m_list->isColumnHidden(ResultListModel::SourceColumn);
}

std::vector<int> ProcessingWindow::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows.push_back(m_filter->mapToSource(index).row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int ProcessingWindow::currentRow() const
{
    // The row with the focus; a row selected without it (selectRow) counts as well.
    const QModelIndex current = m_list->selectionModel()->currentIndex();
    if (current.isValid())
        return m_filter->mapToSource(current).row();
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : m_filter->mapToSource(selected.front()).row();
}

void ProcessingWindow::setGenderOfSelectedRows(const std::string& gender)
{
    m_model->setGender(selectedRows(), gender);
}

void ProcessingWindow::undo()
{
    m_model->undo();
}

QString ProcessingWindow::countsText() const
{
    return m_counts->text();
}

void ProcessingWindow::refreshEditing()
{
    const bool editing = m_model->editingEnabled();
    m_undoButton->setEnabled(editing && m_model->canUndo());
    const int row = currentRow();
    m_rememberButton->setEnabled(editing && row >= 0 &&
                                 !m_model->rows()[static_cast<std::size_t>(row)].cellText.empty());
    if (m_model->rowCount() == 0) {
        m_counts->clear();
        return;
    }
    const ResultCounts counts = m_model->counts();
    m_counts->setText(text("TXT03314")
                          .arg(grouped(counts.withoutGender), grouped(counts.doubtful), grouped(counts.edited)));
}

int ProcessingWindow::unitsX(int units) const
{
    return static_cast<int>(std::lround(units * m_scaleX));
}

int ProcessingWindow::unitsY(int units) const
{
    return static_cast<int>(std::lround(units * m_scaleY));
}

void ProcessingWindow::fitColumns()
{
    const QFontMetrics cells(m_list->font());
    const QFontMetrics titles(m_list->header()->font());
    const int columns = m_model->columnCount();
    const int rows = m_model->rowCount();
    m_headingWidths.assign(static_cast<std::size_t>(columns), 0);
    m_contentWidths.assign(static_cast<std::size_t>(columns), 0);
    for (int column = 0; column < columns; ++column) {
        const QString title = m_model->headerData(column, Qt::Horizontal).toString();
        m_headingWidths[static_cast<std::size_t>(column)] = titles.horizontalAdvance(title) + unitsX(HeadingPadding);
        // Measuring every cell of a long list would take seconds: the first rows and the longest texts tell the
        // width just as well.
        std::vector<int> measured;
        for (int row = 0; row < std::min(rows, FirstRowsMeasured); ++row)
            measured.push_back(row);
        std::vector<std::pair<qsizetype, int>> longest;
        for (int row = FirstRowsMeasured; row < rows; ++row) {
            const qsizetype length = m_model->textLength(row, column);
            if (longest.size() < LongestRowsMeasured) {
                longest.emplace_back(length, row);
                std::push_heap(longest.begin(), longest.end(), std::greater<>());
            } else if (length > longest.front().first) {
                std::pop_heap(longest.begin(), longest.end(), std::greater<>());
                longest.back() = {length, row};
                std::push_heap(longest.begin(), longest.end(), std::greater<>());
            }
        }
        for (const auto& entry : longest)
            measured.push_back(entry.second);
        int widest = 0;
        for (const int row : measured)
            widest = std::max(widest, cells.horizontalAdvance(m_model->data(m_model->index(row, column)).toString()));
        m_contentWidths[static_cast<std::size_t>(column)] = widest + CellPadding + unitsX(4);
    }
    growToColumns();
    applyColumnWidths();
}

void ProcessingWindow::applyColumnWidths()
{
    if (m_contentWidths.empty())
        return;
    // The list's inner width, less room for the vertical scroll bar that a long list shows.
    const int available =
        m_list->width() - 2 * m_list->frameWidth() - m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int least = QFontMetrics(m_list->font()).horizontalAdvance(QStringLiteral("MMM")) + CellPadding;
    const std::vector<int> widths = ResultColumnWidths(m_headingWidths, m_contentWidths, least, available);
    for (std::size_t column = 0; column < widths.size(); ++column)
        m_list->setColumnWidth(static_cast<int>(column), widths[column]);
}

QString ProcessingWindow::toolTipAt(const QModelIndex& index) const
{
    if (m_list->isColumnHidden(index.column()))
        return {};
    const QString whole = index.data().toString();
    const QFontMetrics cells(m_list->font());
    if (whole.isEmpty() || cells.horizontalAdvance(whole) + CellPadding <= m_list->columnWidth(index.column()))
        return {};
    return whole;
}

void ProcessingWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyColumnWidths();
}

ProcessingWindow::~ProcessingWindow() = default;

int ProcessingWindow::wantedWidth() const
{
    // As wide as the columns want, with the list's frame, scroll bar and the window's margins.
    int columns = 0;
    for (std::size_t i = 0; i < m_contentWidths.size(); ++i)
        columns += std::max(m_contentWidths[i], m_headingWidths[i]);
    return std::max(width(), columns + 2 * m_list->frameWidth() +
                                 m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + unitsX(2 * Margin));
}

void ProcessingWindow::placeOverOwner(QSize wanted)
{
    QWidget* owner = parentWidget();
    const QRect available = AvailableScreenArea(owner ? owner : this);
    if (available.isEmpty()) {
        resize(wanted);
        return;
    }
    // Never larger than the screen, and whole on it.
    const QSize size = FittingWindowSize(wanted, AssumedFrameExtra(), available.size());
    // The layout may ask for more than a small screen has; the screen wins.
    setMinimumSize(minimumSizeHint().boundedTo(size));
    resize(size);
    const QRect over = owner && owner->isVisible() && !owner->isMinimized() ? owner->frameGeometry() : available;
    move(PlacedInside(size + AssumedFrameExtra(), over, available));
}

void ProcessingWindow::showOverOwner()
{
    setWindowModality(Qt::WindowModal);
    placeOverOwner(QSize(wantedWidth(), height()));
    show();
    // The window manager's real frame is known only now; the title bar must end up on the screen.
    QTimer::singleShot(250, this, [this] {
        if (isVisible() && !(windowState() & Qt::WindowMaximized))
            KeepFrameOnScreen(*this);
    });
}

void ProcessingWindow::growToColumns()
{
    // Once the rows are there the window widens for them, as far as the screen allows; it never shrinks, so a
    // size the user chose stays.
    if (!isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) || wantedWidth() <= width())
        return;
    placeOverOwner(QSize(wantedWidth(), height()));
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
    // What is written is what the list shows: it changes only while it can still be written. An open editor has
    // lost the focus to the button and given its text to the list already.
    m_model->setEditingEnabled(enabled);
    refreshEditing();
}

bool ProcessingWindow::writeEnabled() const
{
    return m_writeButton->isEnabled();
}

void ProcessingWindow::setCancelCaption(const QString& caption)
{
    m_cancelButton->setText(withAccessLetter(caption));
}

QString ProcessingWindow::cancelCaption() const
{
    // The caption without its access mark; a doubled mark is a plain "&".
    QString caption = m_cancelButton->text();
    if (caption.startsWith(QLatin1Char('&')))
        caption.remove(0, 1);
    return caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

void ProcessingWindow::setStatusText(const QString& text)
{
    m_status->setText(text);
}

QString ProcessingWindow::statusText() const
{
    return m_status->text();
}

void ProcessingWindow::selectRow(std::size_t index)
{
    const QModelIndex item = m_filter->mapFromSource(m_model->index(static_cast<int>(index), 0));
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
    if (m_closeAllowed) {
        event->accept();
        return;
    }
    // The close box does what the cancel button does in this state: cancel the step, or close the window.
    event->ignore();
    emit cancelClicked();
}

bool ProcessingWindow::eventFilter(QObject* watched, QEvent* event)
{
    // M, W or F and ? give the selected rows their gender, as the gender column's choice does.
    // An open editor gets its keys itself; they do not come here.
    if (watched == m_list && event->type() == QEvent::KeyPress && m_model->editingEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text().toUpper();
        const bool plain = (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
        std::string gender;
        if (typed == QStringLiteral("M"))
            gender = "M";
        else if (typed == QStringLiteral("W") || typed == QStringLiteral("F"))
            gender = "F";
        else if (typed == QStringLiteral("?"))
            gender = "?";
        if (plain && !gender.empty()) {
            setGenderOfSelectedRows(gender);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProcessingWindow::keyPressEvent(QKeyEvent* event)
{
    // While a step runs, Escape is the step's cancel request and does not get here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        emit cancelClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tallivor
