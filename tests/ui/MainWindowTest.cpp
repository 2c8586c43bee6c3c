// The main window as built from its tables: every control at its place, scaled; lists, menus, status bar.
#include "tests/ui/UiTestSupport.h"

#include "settings/TextTable.h"
#include "ui/ControlNumbers.h"
#include "ui/MainWindowLayout.h"
#include "ui/UiText.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace tallivor::test {
namespace {

TEST(MainWindowLayout, EveryControlSitsAtItsScaledPlace) {
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        MainWindow window(Fonts{}, QPixmap(100, 100), scale, scale);
        for (const ControlSpec& control : MainWindowControls()) {
            SCOPED_TRACE(control.number);
            QWidget* widget = window.control(control.number);
            ASSERT_NE(widget, nullptr);
            const auto px = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
            EXPECT_EQ(widget->geometry(), QRect(px(control.x), px(control.y), std::max(1, px(control.width)),
                                                std::max(1, px(control.height))));
        }
        EXPECT_EQ(window.centralWidget()->size(), QSize(std::lround(965 * scale), std::lround(665 * scale)));
    }
}

TEST(MainWindowLayout, ListsHoldTheirEntriesWithoutSelection) {
    MainWindow window(Fonts{}, QPixmap(100, 100), 1, 1);
    const auto* names = window.controlAs<QComboBox>(control::NameColumnList);
    ASSERT_EQ(names->count(), 52);
    EXPECT_EQ(names->itemText(0), "A");
    EXPECT_EQ(names->itemText(25), "Z");
    EXPECT_EQ(names->itemText(26), "AA");
    EXPECT_EQ(names->itemText(51), "AZ");
    for (int number : {70, 73, 75, 77, 80, 83, 86}) {
        SCOPED_TRACE(number);
        const auto* list = window.controlAs<QComboBox>(number);
        ASSERT_EQ(list->count(), 53);
        EXPECT_EQ(list->itemText(0), "");
        EXPECT_EQ(list->itemText(1), "A");
        EXPECT_EQ(list->itemText(52), "AZ");
        EXPECT_EQ(list->currentIndex(), -1);
    }
    EXPECT_EQ(window.controlAs<QComboBox>(control::NameFormatList)->count(), 4);
    EXPECT_EQ(window.controlAs<QComboBox>(control::OutputModeList)->itemText(2), UiText("TXT00512"));
}

TEST(MainWindowLayout, TextsButtonsAndStatusBar) {
    MainWindow window(Fonts{}, QPixmap(100, 100), 1, 1);
    EXPECT_EQ(window.windowTitle(), UiText("Program_Name"));
    EXPECT_FALSE(window.control(control::StartButton)->isEnabled());
    EXPECT_TRUE(window.control(control::CloseButton)->isEnabled());
    for (int number : {control::InputBrowseButton, control::OutputBrowseButton}) {
        const auto* button = window.controlAs<QPushButton>(number);
        EXPECT_EQ(button->text(), QString::fromUtf8("\u00B7 \u00B7 \u00B7"));
        EXPECT_EQ(button->toolTip(), UiText("TXT00103"));
    }
    EXPECT_EQ(window.controlAs<QLabel>(control::GenderHint)->text(),
              UiText("TXT00098") + ", " + UiText("TXT00099") + ", ?");
    EXPECT_EQ(window.controlAs<QLabel>(57)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(window.statusField(0), "       " + UiText("Copyright_Short"));
    EXPECT_EQ(window.statusField(1), "");
    EXPECT_EQ(window.statusField(2), "");
}

TEST(MainWindowMenus, ItemsCarryTheirTextsAndShortcuts) {
    MainWindow window(Fonts{}, QPixmap(100, 100), 1, 1);
    for (int item : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14}) EXPECT_NE(window.menuItem(item), nullptr) << item;
    EXPECT_EQ(window.menuItem(10), nullptr);
    struct Case {
        int item;
        const char* key;
        const char* shortcut;
    };
    for (const Case& c : {Case{5, "MEN00103", "Ctrl+x"}, Case{4, "MEN00104", "Ctrl+c"}, Case{6, "MEN00105", "Ctrl+v"}}) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(window.menuItem(c.item)->text(), UiText(c.key) + "\t" + c.shortcut);
        EXPECT_EQ(window.menuItem(c.item)->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
    }
    EXPECT_EQ(window.menuItem(1)->text(), UiText("MEN00020"));
}

TEST(MainWindowEvents, SignalsBecomeEventsWithNumbers) {
    MainWindow window(Fonts{}, QPixmap(100, 100), 1, 1);
    std::vector<Event> events;
    QObject::connect(&window, &MainWindow::eventRaised, [&](const Event& e) { events.push_back(e); });
    window.menuItem(7)->trigger();
    window.controlAs<QPushButton>(control::CloseButton)->click();
    emit window.controlAs<QComboBox>(control::OutputModeList)->activated(1);
    window.close();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, EventKind::Menu);
    EXPECT_EQ(events[0].number, 7);
    EXPECT_EQ(events[1].kind, EventKind::Control);
    EXPECT_EQ(events[1].number, control::CloseButton);
    EXPECT_EQ(events[2].subtype, EventSubtype::SelectionChange);
    EXPECT_EQ(events[2].number, control::OutputModeList);
    EXPECT_EQ(events[3].kind, EventKind::Close);
}

} // namespace
} // namespace tallivor::test
