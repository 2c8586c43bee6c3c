#pragma once
// The main window's layout table: every control with its number, kind, position and size (units of 1/96
// inch), text and font, in the order of creation; and the menu table.

#include <span>

namespace tallivor {

// How a control is built.
enum class ControlKind {
    Image,       // the program logo
    Panel,       // the white header panel
    StaticText,  // left-aligned static text
    HeadingLine, // a group frame of height 15 whose caption is the heading
    Label,       // right-aligned static text
    Hint,        // left-aligned static text
    Field,       // one-line text field
    List,        // drop-down list that cannot be typed into
    CheckBox,
    Button,
    Connector    // a grey one-unit strip
};

// Which of the seven fonts a control gets.
enum class FontRole { DefaultControl, Title, Subtitle, Text, StartButton, Section, Button };

// What a list is filled with.
enum class ListEntries {
    None,
    NameFormats,
    OutputModes,
    ColumnLetters,
    ColumnLettersWithEmpty,
    SalutationPresets, // the ready sets of phrases, then «Eigene»
    SalutationNames,   // the name the salutation line greets with: last name, first name
    Sheets             // «Aktives Tabellenblatt», then the workbook's sheets
};

// One row of the layout table.
struct ControlSpec {
    int number;
    ControlKind kind;
    int parent;                 // 0: the window's form; else the control number of the containing panel
    int x, y, width, height;    // units of 1/96 inch, relative to the parent
    const char* textKey;        // text-table key of the caption, or nullptr
    const char* literal;        // a caption of its own, or nullptr
    FontRole font;
    ListEntries entries = ListEntries::None;
    const char* tooltipKey = nullptr;
};

// The controls in the order of creation.
std::span<const ControlSpec> MainWindowControls();

// One row of the menu table: item number (0 for a separator), text key, keyboard shortcut and access letter.
struct MenuItemSpec {
    int item;
    const char* textKey;
    const char* shortcut;   // in Qt's portable form ("Ctrl+X"), shown in the menu in German ("Strg+X"), or nullptr
    const char* accessAt;   // the access letter: the text starting at it (UTF-8), or nullptr
};

// One menu: its title key, access letter and items.
struct MenuSpec {
    const char* titleKey;
    const char* accessAt;
    std::span<const MenuItemSpec> items;
};

// An access letter of a control (Alt + letter): where it sits in the caption and which control it leads to.
struct AccessKeySpec {
    int number;        // the label, check box or button that shows the letter
    const char* at;    // the caption's text starting at the letter (UTF-8)
    int buddy;         // the control that gets the focus (a label's field or list); 0: the control itself
};

// The access letters of the main window's controls; unique together with those of the menu titles.
std::span<const AccessKeySpec> MainWindowAccessKeys();

// Keyboard shortcut of the input browse button: choosing the workbook.
inline constexpr const char* ChooseWorkbookShortcut = "Ctrl+O";

// The menu bar, left to right.
std::span<const MenuSpec> MainWindowMenus();

// The status bar fields' widths in units, left to right.
std::span<const int> StatusFieldWidths();

// The window's inner size in units.
inline constexpr int MainWindowWidth = 965;
inline constexpr int MainWindowHeight = 730;

} // namespace tallivor
