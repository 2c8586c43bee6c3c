// The event table raised by kind and number, the commands behind it, the dependent controls and the drops.
#include "tests/ui/UiTestSupport.h"

#include "settings/SettingsFile.h"
#include "ui/ControlNumbers.h"
#include "ui/DependentControls.h"
#include "ui/DroppedFiles.h"
#include "ui/HelpWindow.h"
#include "ui/UiText.h"
#include "ui/WebAddress.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QRegularExpression>

namespace tallivor::test {
namespace {

using Loop = Program::Loop;

// Fixture whose tests drive the program through its event dispatcher and then check the controls,
// the dialogs that were recorded and the options that were read.
class EventTableTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The settings are loaded after the base setup so that every test starts from the stored
        // or default phrases and choices. For example, the unknown-person field starts with
        // «Hallo», which the preset and run-option tests rely on.
        program().LoadSettings();
    }
    // Packs the kind, number, subtype, window number and dropped paths into one Event and returns
    // the dispatcher's loop decision. A test can therefore check both the effect of an event and
    // whether the main loop would end. By default there is no subtype, window 0 and no paths.
    Loop raise(EventKind kind, int number, EventSubtype subtype = EventSubtype::None, int windowNumber = 0,
               QStringList paths = {}) {
        return program().dispatch(Event{kind, number, subtype, windowNumber, paths});
    }
};

TEST_F(EventTableTest, ThreeWaysOutLeaveTheLoopAndNothingElseDoes) {
    EXPECT_EQ(raise(EventKind::Menu, menu::Quit), Loop::Leave);
    EXPECT_EQ(raise(EventKind::Control, control::CloseButton), Loop::Leave);
    // Closing is judged by window number. The same Close event for the processing window below
    // keeps the loop running.
    EXPECT_EQ(raise(EventKind::Close, 0, EventSubtype::None, MainWindowNumber), Loop::Leave);
    EXPECT_EQ(raise(EventKind::Close, 0, EventSubtype::None, ProcessingWindowNumber), Loop::Continue);
    // Numbers that the table does not know are ignored quietly, as the empty dialog record at the
    // end shows: menu 10, control 999 and a timer.
    EXPECT_EQ(raise(EventKind::Menu, 10), Loop::Continue);
    EXPECT_EQ(raise(EventKind::Control, 999), Loop::Continue);
    EXPECT_EQ(raise(EventKind::Timer, 7), Loop::Continue);
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(EventTableTest, HelpShowsTheManualInAWindowOfItsOwn) {
    // The manual is copied into the program folder under the name from the text table. Help looks
    // for it there, as the warning path in the test for failed opens shows.
    const QString help = m_dir.path() + "/program/" + UiText("Offline_Hilfe");
    QFile source(QStringLiteral(TALLIVOR_SOURCE_DOCS) + UiText("Offline_Hilfe"));
    ASSERT_TRUE(source.copy(help));
    dialogs().urlOpens = false; // no browser on this desktop
    // Even with URL opening disabled, Help records no URL and shows no dialog; the manual appears
    // in the program's own HelpWindow instead.
    raise(EventKind::Menu, menu::Help);
    EXPECT_TRUE(dialogs().openedUrls.empty());
    EXPECT_TRUE(dialogs().shown.empty());
    HelpWindow* shown = program().helpWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), UiText("TXT02680"));
    EXPECT_TRUE(shown->text().toPlainText().contains(QString::fromUtf8("Zeilenauswahl")));
    // The contents list the chapters with their sections; a chapter shows its heading at the top.
    QTreeWidget& contents = shown->contents();
    // At least ten top-level entries are required before the search, so the tree is known to be
    // filled with chapters.
    ASSERT_GE(contents.topLevelItemCount(), 10);
    // The loop keeps the last top-level entry whose text contains «Zeilenauswahl». If none
    // matches, rows stays null and the assert ends the test.
    QTreeWidgetItem* rows = nullptr;
    for (int i = 0; i < contents.topLevelItemCount(); ++i) {
        if (contents.topLevelItem(i)->text(0).contains(QString::fromUtf8("Zeilenauswahl"))) rows = contents.topLevelItem(i);
    }
    ASSERT_NE(rows, nullptr);
    // showHeading puts the cursor on the chapter's heading block. A scroll value above zero proves
    // the view moved, so that chapter is not at the very top.
    shown->showHeading(rows);
    EXPECT_TRUE(shown->text().textCursor().block().text().contains(QString::fromUtf8("Zeilenauswahl")));
    EXPECT_GT(shown->text().verticalScrollBar()->value(), 0);
    // F1 again brings the same window back.
    raise(EventKind::Menu, menu::Help);
    // Comparing the pointer shows that a second Help reuses the existing window instead of
    // building another.
    EXPECT_EQ(program().helpWindow(), shown);
}

TEST_F(EventTableTest, WebItemsLeadToTheirAddressesAndAreShownOnlyForRealOnes) {
    raise(EventKind::Menu, menu::Homepage);
    raise(EventKind::Menu, menu::MoreTools);
    // The two items record their addresses in the order they were raised, both taken from the text
    // table.
    ASSERT_EQ(dialogs().openedUrls.size(), 2u);
    EXPECT_EQ(dialogs().openedUrls[0], QUrl(UiText("Online_Adresse")));
    EXPECT_EQ(dialogs().openedUrls[1], QUrl(UiText("Online_MoreTools")));
    // The program's own addresses are placeholders that lead nowhere: their items are not offered.
    for (const int item : {menu::Homepage, menu::MoreTools, menu::SignatureCheck, menu::UpdateCheck}) {
        // All four web items follow the one homepage address: they are visible exactly when
        // IsRealWebAddress accepts it.
        EXPECT_EQ(window().menuItem(item)->isVisible(), IsRealWebAddress(UiText("Online_Adresse"))) << item;
    }
    // Items that need no web address are visible whatever the address is.
    for (const int item : {menu::Help, menu::Override, menu::About}) EXPECT_TRUE(window().menuItem(item)->isVisible());
}

// The rows reject hosts under the reserved names (.example, .test, .invalid, example.com,
// example.org), localhost, non-HTTP schemes even for a real host, empty text and text that is no
// address. A label that merely contains "example", as in myexample.com, is accepted.
TEST(WebAddress, OnlyAddressesThatCanExistAreReal) {
    const struct {
        const char* address;
        bool real;
    } cases[] = {
        {"https://tallivor.example/", false},      {"https://www.tallivor.example/tools/", false},
        {"http://example.com/x", false},           {"https://shop.example.org", false},
        {"https://tallivor.test/", false},         {"https://update.invalid/", false},
        {"http://localhost:8080/", false},         {"ftp://tallivor.de/", false},
        {"", false},                               {"kein Link", false},
        {"https://tallivor.de/", true},            {"https://myexample.com/", true},
        {"http://www.tallivor-software.eu/x", true},
    };
    for (const auto& c : cases) {
        // The address goes into every failure message so that the failing row can be found.
        SCOPED_TRACE(c.address);
        EXPECT_EQ(IsRealWebAddress(QString::fromUtf8(c.address)), c.real);
    }
}

TEST_F(EventTableTest, WhatCannotBeOpenedIsReportedWithItsPath) {
    const QString help = m_dir.path() + "/program/" + UiText("Offline_Hilfe");
    // The manual was not copied here, so Help fails. The warning is TXT00702 filled with the full
    // path it looked for, and no help window is created.
    raise(EventKind::Menu, menu::Help);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].kind, "warning");
    EXPECT_EQ(dialogs().shown[0].text, UiText("TXT00702").arg(help));
    EXPECT_EQ(program().helpWindow(), nullptr);

    // The record is cleared and URL opening disabled so that the next check counts only the
    // homepage's own warning, TXT00704 filled with the address.
    dialogs().shown.clear();
    dialogs().urlOpens = false;
    raise(EventKind::Menu, menu::Homepage);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, UiText("TXT00704").arg(UiText("Online_Adresse")));
}

TEST_F(EventTableTest, ColumnListsShowTheHeadingsOfTheFirstRow) {
    // Space, en dash and space join a column letter to its heading in the lists.
    const QString dash = QString::fromUtf8(" \u2013 ");
    field(control::InputWorkbookField)->setText(TALLIVOR_DEMO_WORKBOOK);
    // The gender choice is set before reading so that the test can show the refresh keeps it.
    list(control::GenderColumnList)->setCurrentIndex(2);
    const struct {
        const char* name;
        bool header;
        QString nameColumnA;
        QString genderB;
    } cases[] = {
        {"with headings", true, "A" + dash + "Name", "B" + dash + "Geschlecht"},
        {"without", false, "A", "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        checkBox(control::HeaderRowCheckBox)->setChecked(c.header);
        // The test waits for the headings and then processes events, so the lists are filled
        // before they are checked.
        program().RefreshColumnHeadings();
        program().waitForColumnHeadings();
        QCoreApplication::processEvents();
        // The name list starts directly at column A. The gender list has an empty "no column"
        // entry at index 0, so A is at index 1 and B at index 2.
        EXPECT_EQ(list(control::NameColumnList)->itemText(0), c.nameColumnA);
        EXPECT_EQ(list(control::GenderColumnList)->itemText(0), "");
        EXPECT_EQ(list(control::GenderColumnList)->itemText(2), c.genderB);
        // Columns without a heading keep their letter, and the choice stays.
        EXPECT_EQ(list(control::GenderColumnList)->itemText(10), "J");
        // With the empty first entry, index 10 is the tenth letter, J. Index 2 stays chosen
        // through both the header and the no-header refresh.
        EXPECT_EQ(list(control::GenderColumnList)->currentIndex(), 2);
    }
}

TEST_F(EventTableTest, HeadingsProposeTheColumnsOfNamesInSeparateColumns) {
    field(control::InputWorkbookField)->setText(TALLIVOR_DEMO_COLUMNS_WORKBOOK);
    checkBox(control::HeaderRowCheckBox)->setChecked(true);
    list(control::NameFormatList)->setCurrentIndex(0);
    const auto refresh = [this] {
        program().RefreshColumnHeadings();
        program().waitForColumnHeadings();
        QCoreApplication::processEvents();
    };
    // With format 0 the headings are read but no column is proposed; an index of 0 or -1 means no
    // choice.
    refresh();
    // Full names read one column: nothing is proposed until the form with four columns is chosen.
    EXPECT_LE(list(control::InputFirstColumnList)->currentIndex(), 0);
    list(control::NameFormatList)->setCurrentIndex(4);
    // Format 4 is chosen and the SelectionChange event is raised, which proposes the columns from
    // the headings. Salutation, title, first and last get indexes 1 to 4 in that order.
    raise(EventKind::Control, control::NameFormatList, EventSubtype::SelectionChange);
    const int lists[] = {control::InputSalutationColumnList, control::InputTitleColumnList,
                         control::InputFirstColumnList, control::InputLastColumnList};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list(lists[i])->currentIndex(), i + 1) << lists[i];

    // The user's change stands when the headings are read again.
    list(control::InputTitleColumnList)->setCurrentIndex(0);
    // After the title list is set back to 0 by hand, reading the headings again keeps 0 while the
    // untouched last-name list keeps its proposal, 4.
    refresh();
    EXPECT_EQ(list(control::InputTitleColumnList)->currentIndex(), 0);
    EXPECT_EQ(list(control::InputLastColumnList)->currentIndex(), 4);
}

TEST_F(EventTableTest, VorlageFillsThePhrasesAndShowsEigeneAfterAHandEdit) {
    // Choosing a preset needs both the new index and the SelectionChange event; the dispatcher is
    // what copies the preset's phrases into the fields.
    const auto choose = [this](int preset) {
        list(control::PresetList)->setCurrentIndex(preset);
        raise(EventKind::Control, control::PresetList, EventSubtype::SelectionChange);
    };
    // The defaults greet an unknown person with «Hallo»: no ready set has that with «Sehr geehrte».
    EXPECT_EQ(list(control::PresetList)->currentText(), QString::fromUtf8("Eigene"));
    // Preset 2, «Du», fills all phrase fields and sets the salutation-name list to 1. runOptions
    // reads that 1 as FirstName.
    choose(2);
    EXPECT_EQ(field(control::MaleAddressField)->text(), "Lieber");
    EXPECT_EQ(field(control::FemaleAddressField)->text(), "Liebe");
    EXPECT_EQ(field(control::UnknownAddressField)->text(), "Hallo");
    EXPECT_EQ(field(control::FamilySalutationField)->text(), "Liebe Familie");
    EXPECT_EQ(field(control::MaleRecipientField)->text(), "Herrn");
    EXPECT_EQ(list(control::SalutationNameList)->currentIndex(), 1);
    EXPECT_EQ(list(control::PresetList)->currentText(), "Du");
    EXPECT_EQ(program().runOptions().salutationName, SalutationName::FirstName);

    // Preset 3, «Englisch», also sets the salutation-name list back to 0.
    choose(3);
    EXPECT_EQ(field(control::FemaleAddressField)->text(), "Dear Ms");
    EXPECT_EQ(field(control::FemaleRecipientField)->text(), "Ms");
    EXPECT_EQ(list(control::SalutationNameList)->currentIndex(), 0);
    EXPECT_EQ(list(control::PresetList)->currentText(), "Englisch");

    // Any hand edit that no longer matches a preset switches the list to «Eigene» without an event
    // being raised.
    field(control::UnknownAddressField)->setText("Hello");
    EXPECT_EQ(list(control::PresetList)->currentText(), QString::fromUtf8("Eigene"));
    // «Eigene» chosen changes nothing; typing the ready set's text back shows its name again.
    choose(4);
    EXPECT_EQ(field(control::UnknownAddressField)->text(), "Hello");
    // Typing «Dear», the English preset's text for an unknown person, makes every field match
    // again, so the list shows «Englisch». The salutation-name choice is part of the match, as the
    // change to 1 shows.
    field(control::UnknownAddressField)->setText("Dear");
    EXPECT_EQ(list(control::PresetList)->currentText(), "Englisch");
    list(control::SalutationNameList)->setCurrentIndex(1);
    EXPECT_EQ(list(control::PresetList)->currentText(), QString::fromUtf8("Eigene"));

    // A configuration written with the formal set shows its name once loaded.
    program().ApplyConfigurationFile(writeFile("f.tlvcfg", "\r\nAddressUnknown = Guten Tag\r\n"));
    // The file sets only the unknown-person phrase, yet the list shows the formal preset, so the
    // other values after loading match that set.
    EXPECT_EQ(list(control::PresetList)->currentText(), QString::fromUtf8("Sie, förmlich"));
}

TEST_F(EventTableTest, AboutBoxAndSignatureCheck) {
    raise(EventKind::Menu, menu::About);
    raise(EventKind::Menu, menu::SignatureCheck);
    // The two menu items produce exactly two recorded dialogs, in the order raised: the about box,
    // then an information box.
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[0].kind, "about");
    const AboutContent& about = dialogs().aboutShown;
    EXPECT_EQ(about.title, QString::fromUtf8("\u00DCber Tallivor"));
    EXPECT_EQ(about.version, UiText("Version_Name"));
    EXPECT_FALSE(about.logo.isNull());
    EXPECT_FALSE(about.copyright.contains("example")) << "no address that leads nowhere";
    // The about box carries no web address, and its notices are exactly DataNotices().
    EXPECT_TRUE(about.webAddress.isEmpty());
    EXPECT_TRUE(about.notices.contains("MIT")) << "the licence notices of the name data";
    EXPECT_EQ(about.notices, DataNotices());
    EXPECT_EQ(dialogs().shown[1].kind, "information");
    EXPECT_EQ(dialogs().shown[1].title, UiText("TXT00172"));
    EXPECT_TRUE(dialogs().shown[1].text.endsWith("\n\n" + UiText("TXT00176")));
    // The signature check shows the properties of the running executable itself, under the title
    // TXT00708.
    EXPECT_EQ(dialogs().propertiesShown, QStringList{QCoreApplication::applicationFilePath()});
    EXPECT_EQ(dialogs().propertiesTitle, UiText("TXT00708"));
    const QString properties = FilePropertiesText(QCoreApplication::applicationFilePath());
    // The properties text must hold a SHA-256 digest as 64 lowercase hex digits, the 32 bytes of
    // the hash.
    EXPECT_TRUE(properties.contains(QRegularExpression("SHA-256: [0-9a-f]{64}"))) << properties.toStdString();

    // The box itself: title, version and the notices, with a button to close it.
    AboutDialog box(about, &window());
    // The box is built directly from the recorded content, so its widgets are checked apart from
    // the dialogs stub: no maximize button, a label with the version, one plain-text box with the
    // notices and a close button labelled TXT00124.
    EXPECT_EQ(box.windowTitle(), about.title);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMaximizeButtonHint);
    bool versionShown = false;
    for (const QLabel* label : box.findChildren<QLabel*>()) versionShown |= label->text().contains(about.version);
    EXPECT_TRUE(versionShown);
    ASSERT_EQ(box.findChildren<QPlainTextEdit*>().size(), 1);
    EXPECT_EQ(box.findChildren<QPlainTextEdit*>().front()->toPlainText(), about.notices);
    bool closeButton = false;
    for (const QPushButton* button : box.findChildren<QPushButton*>()) closeButton |= button->text() == UiText("TXT00124");
    EXPECT_TRUE(closeButton);
}

TEST_F(EventTableTest, BrowseButtonsTellClickFromRightClick) {
    // The content is not a real workbook. Only the file's existence and non-zero size matter to
    // the right click.
    const QString workbook = writeFile("kunden.xlsx", "PK not really a workbook");
    const QString empty = writeFile("leer.xlsx", "");

    // Right click: opens an existing non-empty file, never a requester.
    field(control::InputWorkbookField)->setText(workbook);
    // A right click opens the field's file as a local URL; it shows no requester.
    raise(EventKind::Control, control::InputBrowseButton, EventSubtype::RightClick);
    ASSERT_EQ(dialogs().openedUrls.size(), 1u);
    EXPECT_EQ(dialogs().openedUrls[0], QUrl::fromLocalFile(workbook));
    // An empty field, an empty file and a missing file each leave the URL count at one and show no
    // dialog.
    for (const QString& text : {QString(), empty, path("fehlt.xlsx")}) {
        field(control::InputWorkbookField)->setText(text);
        raise(EventKind::Control, control::InputBrowseButton, EventSubtype::RightClick);
    }
    EXPECT_EQ(dialogs().openedUrls.size(), 1u);
    EXPECT_TRUE(dialogs().shown.empty());

    // Click: the requester; only an existing non-empty choice reaches the field.
    list(control::OutputModeList)->setCurrentIndex(1);
    // Output mode 1 enables the output field and its button, as the dependent-controls cases
    // confirm.
    UpdateDependentControls(window());
    field(control::OutputWorkbookField)->setText("/vorher.xlsx");
    dialogs().fileAnswer = path("neu-getippt.xlsx");
    // The requester's answer does not exist, so the field keeps «/vorher.xlsx» and a dialog titled
    // TXT00137 is shown. The requester was offered the field's current text and the filter
    // TXT00050 with the three workbook extensions.
    raise(EventKind::Control, control::OutputBrowseButton);
    EXPECT_EQ(field(control::OutputWorkbookField)->text(), "/vorher.xlsx");
    EXPECT_EQ(dialogs().shown.back().title, UiText("TXT00137"));
    EXPECT_EQ(dialogs().lastProposed, "/vorher.xlsx");
    EXPECT_EQ(dialogs().lastFilter, UiText("TXT00050") + " (*.xlsx *.csv *.ods)");
    // An existing, non-empty answer goes into the field, and a plain click never opens the file.
    dialogs().fileAnswer = workbook;
    raise(EventKind::Control, control::OutputBrowseButton);
    EXPECT_EQ(field(control::OutputWorkbookField)->text(), workbook);
    EXPECT_TRUE(dialogs().openedUrls.size() == 1u);
}

TEST_F(EventTableTest, RightClickHookPostsAControlEvent) {
    std::vector<Event> events;
    // Every event the window raises is collected, so the test can see when the right-click hook
    // delivers it.
    QObject::connect(&window(), &MainWindow::eventRaised, [&](const Event& e) { events.push_back(e); });
    auto* button = window().controlAs<QPushButton>(control::OutputBrowseButton);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                        Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the release at once. The hook only posts a Control event, so nothing
    // arrives until the event queue is processed.
    QApplication::sendEvent(button, &release);
    EXPECT_TRUE(events.empty()); // posted, not sent
    QCoreApplication::processEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::Control);
    EXPECT_EQ(events[0].number, control::OutputBrowseButton);
    EXPECT_EQ(events[0].subtype, EventSubtype::RightClick);
}

TEST_F(EventTableTest, ListSelectionChangesRecomputeTheDependentControls) {
    list(control::OutputModeList)->setCurrentIndex(0);
    field(control::OutputWorkbookField)->setText("/x.xlsx");
    // Without the SelectionChange subtype, the dispatcher leaves the dependent controls alone and
    // the output text stays.
    raise(EventKind::Control, control::OutputModeList); // not a selection change
    EXPECT_EQ(field(control::OutputWorkbookField)->text(), "/x.xlsx");
    // With the subtype, mode 0 disables the output field, and disabling it clears the text.
    raise(EventKind::Control, control::OutputModeList, EventSubtype::SelectionChange);
    EXPECT_EQ(field(control::OutputWorkbookField)->text(), "");
    // Format 3 disables the last-name column list.
    list(control::NameFormatList)->setCurrentIndex(3);
    raise(EventKind::Control, control::NameFormatList, EventSubtype::SelectionChange);
    EXPECT_FALSE(list(control::LastNameColumnList)->isEnabled());
}

// One row of the dependent-controls table: the two list indexes to set and the expected enabled
// state of the output group, the first/last group and the title group.
struct DependentCase {
    const char* name;
    int outputMode;
    int nameFormat;
    bool outputEnabled;
    bool firstLastEnabled;
    bool titleGroupEnabled;
};

TEST_F(EventTableTest, DependentControlsFollowOutputModeAndNameFormat) {
    const DependentCase cases[] = {
        {"mode 0, format 0", 0, 0, false, true, true},   {"mode 1, format 1", 1, 1, true, true, false},
        {"mode 2, format 2", 2, 2, true, true, false},   {"mode 1, format 3", 1, 3, true, false, false},
        {"no selection", -1, -1, true, true, true},
    };
    for (const DependentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every part list is set to index 5 first, so that the test can see which ones are reset
        // to 0 when disabled.
        for (int number : {75, 77, 80, 83, 86}) list(number)->setCurrentIndex(5);
        field(control::OutputWorkbookField)->setText("/aus.xlsx");
        list(control::OutputModeList)->setCurrentIndex(c.outputMode);
        list(control::NameFormatList)->setCurrentIndex(c.nameFormat);
        // The recompute is called directly, without an event, so only UpdateDependentControls is
        // tested here.
        UpdateDependentControls(window());

        // Mode 0 disables the output field and its button and clears the text. Modes 1 and 2, and
        // no selection, keep «/aus.xlsx».
        EXPECT_EQ(field(control::OutputWorkbookField)->isEnabled(), c.outputEnabled);
        EXPECT_EQ(window().control(control::OutputBrowseButton)->isEnabled(), c.outputEnabled);
        EXPECT_EQ(field(control::OutputWorkbookField)->text(), c.outputEnabled ? "/aus.xlsx" : "");
        // Formats 0 to 2 keep the first/last group enabled; format 3 disables it. Formats 1 to 3
        // disable the title group, and format 0 or no selection enables it.
        for (int number : {75, 74, 77, 76}) EXPECT_EQ(window().control(number)->isEnabled(), c.firstLastEnabled) << number;
        for (int number : {80, 78, 79, 83, 81, 82, 86, 84, 85}) {
            EXPECT_EQ(window().control(number)->isEnabled(), c.titleGroupEnabled) << number;
        }
        // A disabled list drops to index 0 and an enabled one keeps 5. List 75 stands for its
        // group and list 80 for the title group.
        EXPECT_EQ(list(75)->currentIndex(), c.firstLastEnabled ? 5 : 0);
        EXPECT_EQ(list(80)->currentIndex(), c.titleGroupEnabled ? 5 : 0);
        // These controls stay enabled in every row.
        for (int number : {70, 73, 88, 90, 92}) EXPECT_TRUE(window().control(number)->isEnabled()) << number;
    }
}

TEST_F(EventTableTest, SeparateColumnsReadTheirFourListsInsteadOfTheNameColumn) {
    const int inputs[] = {control::InputSalutationColumnList, control::InputSalutationLabel,
                          control::InputTitleColumnList,      control::InputTitleLabel,
                          control::InputFirstColumnList,      control::InputFirstLabel,
                          control::InputLastColumnList,       control::InputLastLabel};
    list(control::InputLastColumnList)->setCurrentIndex(4);
    // The sequence enters and leaves format 4 twice, so that both directions of the switch are
    // checked.
    for (const int format : {0, 4, 3, 4, 1}) {
        SCOPED_TRACE(format);
        for (int number : {75, 77, 80, 83, 86}) list(number)->setCurrentIndex(5);
        list(control::NameFormatList)->setCurrentIndex(format);
        raise(EventKind::Control, control::NameFormatList, EventSubtype::SelectionChange);
        // Only format 4 enables the eight separate-column controls; the name column list and its
        // label do the opposite.
        const bool separate = format == 4;
        for (int number : inputs) EXPECT_EQ(window().control(number)->isEnabled(), separate) << number;
        EXPECT_EQ(window().control(control::NameColumnList)->isEnabled(), !separate);
        EXPECT_EQ(window().control(control::NameColumnLabel)->isEnabled(), !separate);
        // Every result can be written from names in separate columns; the columns read are kept in every form.
        if (separate) {
            for (int number : {75, 77, 80, 83, 86}) EXPECT_TRUE(window().control(number)->isEnabled()) << number;
        }
        // The last-name input column, set once to 4, survives every format, including those that
        // disable it.
        EXPECT_EQ(list(control::InputLastColumnList)->currentIndex(), 4);
    }
}

TEST_F(EventTableTest, NameFormatsThatWriteFewerPartsKeepTheColumnsForLater) {
    // The five part lists in the order used below; index i of this array is set to 3 + i.
    const int parts[] = {75, 77, 80, 83, 86};
    list(control::NameFormatList)->setCurrentIndex(0);
    UpdateDependentControls(window());
    // Format 0 enables all five lists, so each gets its own value: 3, 4, 5, 6 and 7.
    for (int i = 0; i < 5; ++i) list(parts[i])->setCurrentIndex(3 + i);
    for (const int format : {3, 1, 2}) {
        SCOPED_TRACE(format);
        list(control::NameFormatList)->setCurrentIndex(format);
        raise(EventKind::Control, control::NameFormatList, EventSubtype::SelectionChange);
        // Off, the lists show that nothing is written there.
        for (int i = format == 3 ? 0 : 2; i < 5; ++i) EXPECT_EQ(list(parts[i])->currentIndex(), 0) << parts[i];
        list(control::NameFormatList)->setCurrentIndex(0);
        raise(EventKind::Control, control::NameFormatList, EventSubtype::SelectionChange);
        // Returning to format 0 restores 3 to 7, so the values were kept while the lists showed 0.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(list(parts[i])->currentIndex(), 3 + i) << parts[i];
    }
    // The first names only, then a configuration that names its own columns: those count, not the kept ones.
    list(control::NameFormatList)->setCurrentIndex(3);
    raise(EventKind::Control, control::NameFormatList, EventSubtype::SelectionChange);
    // The configuration names only its first-name column. List 75 takes 9, and list 77 stays 0
    // instead of getting back its kept 4.
    program().ApplyConfigurationFile(writeFile("k.tlvcfg", "\r\nColumnNameFormat = 0\r\nColumnFirst = 9\r\n"));
    EXPECT_EQ(list(75)->currentIndex(), 9);
    EXPECT_EQ(list(77)->currentIndex(), 0);
}

TEST_F(EventTableTest, RowSelectionIsCheckedAsItIsTyped) {
    const struct {
        const char* typed;
        QString hint;
    } cases[] = {
        {"abc", UiText("TXT02650").arg("abc")},
        {"2, 5-2", UiText("TXT02651").arg("5-2", "2-5")},
        {"0", UiText("TXT02652").arg("0")},
        {"2-5, 9", UiText("TXT00107")},
        {"", UiText("TXT00107")},
    };
    // The hint label is checked right after each setText; no event is raised, so typing alone
    // updates it.
    const auto* hint = window().controlAs<QLabel>(control::RowSelectionHint);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field(control::RowSelectionField)->setText(QString::fromUtf8(c.typed));
        // For example, «5-2» is reported with its turned form «2-5», «0» gets its own message, and
        // both a valid selection and an empty field show TXT00107.
        EXPECT_EQ(hint->text(), c.hint);
    }
}

// One drop: where it lands and the expected destination of each kind of file. An empty optional
// means that destination is not changed.
struct DropCase {
    const char* name;
    DropTarget target;
    QStringList paths;
    std::optional<QString> config, input, output;
};

TEST(DroppedFiles, PathsGoWhereTheirExtensionSays) {
    // The rows show that extensions match regardless of case. A path without a workbook extension
    // is taken as a folder, gets a trailing slash and goes to the output, even with a dot in its
    // name. A configuration is applied only when it is the single file dropped on the window.
    // Among several workbooks, the last one wins.
    const DropCase cases[] = {
        {"workbook on window", DropTarget::MainWindow, {"/d/a.xlsx"}, {}, "/d/a.xlsx", {}},
        {"capital extension", DropTarget::MainWindow, {"/d/A.XLSX"}, {}, "/d/A.XLSX", {}},
        {"workbook on field", DropTarget::OutputWorkbookField, {"/d/a.xlsx"}, {}, {}, "/d/a.xlsx"},
        {"folder on window", DropTarget::MainWindow, {"/d/ordner"}, {}, {}, "/d/ordner/"},
        {"folder with slash", DropTarget::OutputWorkbookField, {"/d/ordner/"}, {}, {}, "/d/ordner/"},
        {"dot in folder name", DropTarget::MainWindow, {"/d/v1.2 alt"}, {}, {}, "/d/v1.2 alt/"},
        {"one configuration", DropTarget::MainWindow, {"/d/k.TLVCFG"}, "/d/k.TLVCFG", {}, {}},
        {"two configurations", DropTarget::MainWindow, {"/d/k.tlvcfg", "/d/l.tlvcfg"}, {}, {}, {}},
        {"configuration and workbook", DropTarget::MainWindow, {"/d/k.tlvcfg", "/d/a.xlsx"}, {}, "/d/a.xlsx", {}},
        {"configuration on field", DropTarget::OutputWorkbookField, {"/d/k.tlvcfg"}, {}, {}, {}},
        {"last workbook wins", DropTarget::MainWindow, {"/d/a.xlsx", "/d/b.xlsx", "/d/c.txt"}, {}, "/d/b.xlsx", {}},
        {"other extension", DropTarget::MainWindow, {"/d/a.xls", "/d/b.txt"}, {}, {}, {}},
        {"list on window", DropTarget::MainWindow, {"/d/b.CSV"}, {}, "/d/b.CSV", {}},
        {"document on field", DropTarget::OutputWorkbookField, {"/d/c.ods"}, {}, {}, "/d/c.ods"},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The configuration extension is passed as «tlvcfg», and the embedded engine's workbook
        // extensions are used.
        const DropOutcome outcome =
            ClassifyDroppedFiles(c.paths, c.target, "tlvcfg", WorkbookExtensions(SpreadsheetEngine::Embedded));
        EXPECT_EQ(outcome.configurationFile, c.config);
        EXPECT_EQ(outcome.inputWorkbook, c.input);
        EXPECT_EQ(outcome.outputWorkbook, c.output);
    }
}

TEST(DroppedFiles, BinaryWorkbooksOnlyWithTheOfficeEngine) {
    struct Case {
        const char* path;
        SpreadsheetEngine engine;
        DropTarget target;
        bool taken;
    };
    // The embedded engine takes ods, csv and xlsx but not xls; the office engine takes xls, xlsx
    // and ods but not csv.
    const Case cases[] = {
        {"/d/a.ods", SpreadsheetEngine::Embedded, DropTarget::MainWindow, true},
        {"/d/a.csv", SpreadsheetEngine::Embedded, DropTarget::OutputWorkbookField, true},
        {"/d/a.ods", SpreadsheetEngine::Office, DropTarget::MainWindow, true},
        {"/d/a.ODS", SpreadsheetEngine::Office, DropTarget::OutputWorkbookField, true},
        {"/d/a.xls", SpreadsheetEngine::Embedded, DropTarget::OutputWorkbookField, false},
        {"/d/a.xls", SpreadsheetEngine::Office, DropTarget::MainWindow, true},
        {"/d/a.xlsx", SpreadsheetEngine::Office, DropTarget::MainWindow, true},
        {"/d/a.csv", SpreadsheetEngine::Office, DropTarget::MainWindow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.engine == SpreadsheetEngine::Office ? " office" : " embedded"));
        const DropOutcome outcome = ClassifyDroppedFiles({c.path}, c.target, "tlvcfg", WorkbookExtensions(c.engine));
        const std::optional<QString> expected = c.taken ? std::optional<QString>(c.path) : std::nullopt;
        // The target alone decides the field: the window fills the input workbook, the output
        // field fills the output workbook, and never both.
        EXPECT_EQ(outcome.inputWorkbook, c.target == DropTarget::MainWindow ? expected : std::nullopt);
        EXPECT_EQ(outcome.outputWorkbook, c.target == DropTarget::OutputWorkbookField ? expected : std::nullopt);
        EXPECT_FALSE(outcome.configurationFile);
    }
}

TEST_F(EventTableTest, DropEventsFillTheFieldsAndApplyAConfiguration) {
    // One window drop fills both fields: the workbook goes to the input and the folder, with a
    // slash added, to the output.
    raise(EventKind::WindowDrop, 0, EventSubtype::Files, MainWindowNumber, {"/d/a.xlsx", "/d/ordner"});
    EXPECT_EQ(field(control::InputWorkbookField)->text(), "/d/a.xlsx");
    EXPECT_EQ(field(control::OutputWorkbookField)->text(), "/d/ordner/");
    raise(EventKind::ControlDrop, control::OutputWorkbookField, EventSubtype::Files, MainWindowNumber, {"/d/b.xlsx"});
    EXPECT_EQ(field(control::OutputWorkbookField)->text(), "/d/b.xlsx");
    // A workbook dropped on the input field is not taken; the input keeps «/d/a.xlsx».
    raise(EventKind::ControlDrop, control::InputWorkbookField, EventSubtype::Files, MainWindowNumber, {"/d/c.xlsx"});
    EXPECT_EQ(field(control::InputWorkbookField)->text(), "/d/a.xlsx");

    // The file starts with a UTF-8 byte order mark and uses CRLF lines, and dropping it still
    // applies its phrase.
    const QString config = writeFile("k." + UiText("Config_Ext"), "\xEF\xBB\xBF\r\nAddressUnknown = Moin\r\n");
    raise(EventKind::WindowDrop, 0, EventSubtype::Files, MainWindowNumber, {config});
    EXPECT_EQ(field(control::UnknownAddressField)->text(), "Moin");
}

TEST_F(EventTableTest, EditItemsWorkOnTheFocusedField) {
    // The window is raised and made active so that focus and selection are real, because the edit
    // items act on the focused widget.
    program().RaiseMainWindow();
    QApplication::setActiveWindow(&window());
    QLineEdit* input = field(control::InputWorkbookField);
    input->setText("/pfad/mappe.xlsx");
    input->setFocus();
    input->selectAll();
    QApplication::clipboard()->setText("vorher");
    // Copy replaces the earlier clipboard text with the field's selected text.
    raise(EventKind::Menu, menu::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "/pfad/mappe.xlsx");
    // Cut leaves the field empty; paste then restores the text from the clipboard.
    raise(EventKind::Menu, menu::Cut);
    EXPECT_EQ(input->text(), "");
    raise(EventKind::Menu, menu::Paste);
    EXPECT_EQ(input->text(), "/pfad/mappe.xlsx");

    // With focus on a button, copy and paste do nothing: the clipboard keeps «bleibt» and no
    // dialog appears.
    window().control(control::CloseButton)->setFocus();
    QApplication::clipboard()->setText("bleibt");
    raise(EventKind::Menu, menu::Copy);
    raise(EventKind::Menu, menu::Paste);
    EXPECT_EQ(QApplication::clipboard()->text(), "bleibt");
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(EventTableTest, HandOverAppliesAnExistingConfigurationOnly) {
    const QString config = writeFile("h." + UiText("Config_Ext"), "\xEF\xBB\xBF\r\nAddressMale = Hallo Herr\r\n");
    // Only the part before the quote is taken as a path. This file does not exist, so the default
    // male phrase stays.
    program().HandOver(path("fehlt.tlvcfg") + "\"Irgendwas");
    EXPECT_EQ(field(control::MaleAddressField)->text(), "Sehr geehrter Herr");
    // The same form with an existing configuration applies its phrase.
    program().HandOver(config + "\"Irgendwas");
    EXPECT_EQ(field(control::MaleAddressField)->text(), "Hallo Herr");
}

TEST_F(EventTableTest, EndProgramSavesAndRecordsTheProgramFolder) {
    field(control::UnknownAddressField)->setText("Servus");
    // EndProgram returns exit code 0 after saving the settings file as CRLF lines in the data
    // folder.
    EXPECT_EQ(program().EndProgram(), 0);
    EXPECT_TRUE(readFile(dataFolder() + UiText("Settings_File")).contains("AddressUnknown = Servus\r\n"));
    // The install record's InstallDir key holds the program folder with a trailing slash, and the
    // record itself lies in the data folder.
    const SettingsFile record = SettingsFile::read(program().installDirFile().toStdString());
    EXPECT_EQ(QString::fromStdString(record.text("InstallDir")), m_dir.path() + "/program/");
    EXPECT_TRUE(program().installDirFile().startsWith(dataFolder()));
}

TEST_F(EventTableTest, BatchCloseRequestCarriesTheExitCode) {
    program().requestClose(3);
    // The close request is handled through the event queue; the code 3 is kept until EndProgram
    // returns it.
    QCoreApplication::processEvents();
    EXPECT_EQ(program().EndProgram(), 3);
}

TEST_F(EventTableTest, SheetListNamesTheWorkbooksSheetsAndTheHeadingsAreThoseOfTheSheetChosen) {
    const QString dash = QString::fromUtf8(" \u2013 ");
    const auto refresh = [this] {
        program().RefreshColumnHeadings();
        program().waitForColumnHeadings();
        QCoreApplication::processEvents();
    };
    // Collects every sheet-list entry so that the list can be compared as a whole.
    const auto entries = [this] {
        QStringList texts;
        for (int i = 0; i < list(control::SheetList)->count(); ++i) texts << list(control::SheetList)->itemText(i);
        return texts;
    };
    checkBox(control::HeaderRowCheckBox)->setChecked(true);
    field(control::InputWorkbookField)->setText(TALLIVOR_TEST_DATA "/xw_sheets.xlsx");
    refresh();
    // Entry 0 stands for the workbook's active sheet, and the workbook's sheets follow in their
    // order. With entry 0 the headings come from «Übersicht», and the run gets an empty sheet
    // name.
    EXPECT_EQ(entries(), (QStringList{"Aktives Tabellenblatt", "Mitglieder", QString::fromUtf8("Übersicht"), "Kunden 2024"}));
    EXPECT_EQ(list(control::SheetList)->currentIndex(), 0);
    EXPECT_EQ(list(control::NameColumnList)->itemText(0), "A" + dash + QString::fromUtf8("Überschrift der Übersicht"));
    EXPECT_EQ(program().runOptions().sheetName, "");

    // Choosing a sheet brings its headings, and the run reads it.
    list(control::SheetList)->setCurrentIndex(1);
    // A new sheet choice needs a fresh read before the lists show that sheet's headings; the run
    // then names the sheet.
    refresh();
    EXPECT_EQ(list(control::NameColumnList)->itemText(0), "A" + dash + "Name");
    EXPECT_EQ(list(control::NameColumnList)->itemText(1), "B" + dash + "Ort");
    EXPECT_EQ(program().runOptions().sheetName, "Mitglieder");

    // Another workbook without that sheet: the choice stays, saying so, and the lists show letters.
    field(control::InputWorkbookField)->setText(TALLIVOR_DEMO_WORKBOOK);
    // The demo workbook lacks «Mitglieder». Its three entries are the first entry, the demo's own
    // sheet and the kept choice marked as absent. The run still names «Mitglieder», and with that
    // sheet missing the lists show bare letters.
    refresh();
    EXPECT_EQ(entries().size(), 3);
    EXPECT_EQ(entries().last(), "Mitglieder (nicht in dieser Arbeitsmappe)");
    EXPECT_EQ(list(control::SheetList)->currentText(), "Mitglieder (nicht in dieser Arbeitsmappe)");
    EXPECT_EQ(program().runOptions().sheetName, "Mitglieder");
    EXPECT_EQ(list(control::NameColumnList)->itemText(0), "A");

    // Back to the workbook that has it: one entry for it, chosen.
    field(control::InputWorkbookField)->setText(TALLIVOR_TEST_DATA "/xw_sheets.xlsx");
    refresh();
    // Back on the workbook that has the sheet, the marked entry is gone, leaving four entries with
    // «Mitglieder» chosen.
    EXPECT_EQ(entries().size(), 4);
    EXPECT_EQ(list(control::SheetList)->currentText(), "Mitglieder");
    list(control::SheetList)->setCurrentIndex(0);
    // Going back to entry 0 empties the sheet name at once, without a fresh read.
    EXPECT_EQ(program().runOptions().sheetName, "");
}

TEST_F(EventTableTest, RunOptionsAreReadFromTheControls) {
    field(control::InputWorkbookField)->setText("/in.xlsx");
    // The name list starts at column 1, so index 26 gives column 27. The gender list has its empty
    // entry first, so index 3 gives 3.
    list(control::NameColumnList)->setCurrentIndex(26);
    list(control::GenderColumnList)->setCurrentIndex(3);
    field(control::FemaleAddressField)->setText(QString::fromUtf8("Liebe Frau Ä"));
    // runOptions reads the controls when it is called; nothing is cached from before the changes
    // above.
    const RunOptions options = program().runOptions();
    EXPECT_EQ(options.inputPath, "/in.xlsx");
    EXPECT_EQ(options.nameColumn, 27);
    EXPECT_EQ(options.columnGender, 3);
    EXPECT_EQ(options.columnTitle, 0);
    EXPECT_EQ(options.phrases.female, u"Liebe Frau Ä");
    EXPECT_EQ(options.phrases.unknown, u"Hallo");
    EXPECT_EQ(options.columnRecipientLine, 0);
    // Controls left untouched give their defaults: no title or recipient-line column, «Hallo» for
    // an unknown person and the last name in the salutation.
    EXPECT_EQ(options.salutationName, SalutationName::LastName);

    list(control::NameFormatList)->setCurrentIndex(4);
    list(control::InputSalutationColumnList)->setCurrentIndex(1);
    list(control::InputFirstColumnList)->setCurrentIndex(3);
    list(control::InputLastColumnList)->setCurrentIndex(4);
    list(control::RecipientLineColumnList)->setCurrentIndex(7);
    list(control::SalutationNameList)->setCurrentIndex(1);
    // The leading and trailing spaces are trimmed, so « Mr » is read as «Mr».
    field(control::MaleRecipientField)->setText(" Mr ");
    field(control::FemaleRecipientField)->setText("Ms");
    const RunOptions columns = program().runOptions();
    EXPECT_EQ(columns.nameFormat, 4);
    EXPECT_EQ(columns.inputColumns.salutation, 1);
    EXPECT_EQ(columns.inputColumns.title, 0) << "a list without a choice is no column";
    EXPECT_EQ(columns.inputColumns.first, 3);
    EXPECT_EQ(columns.inputColumns.last, 4);
    EXPECT_EQ(columns.columnRecipientLine, 7);
    EXPECT_EQ(columns.salutationName, SalutationName::FirstName);
    EXPECT_EQ(columns.recipientWords.male, u"Mr");
    EXPECT_EQ(columns.recipientWords.female, u"Ms");
}

TEST_F(EventTableTest, BusyCursorIsShownOnceAndRemoved) {
    // The busy cursor is set twice and cleared once. Qt's override cursors form a stack, so the
    // second call must not push another, or one would remain after the clear.
    program().setBusyCursor(true);
    program().setBusyCursor(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    program().setBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace tallivor::test
