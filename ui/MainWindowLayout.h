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
enum class ListEntries { None, NameFormats, OutputModes, ColumnLetters, ColumnLettersWithEmpty };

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

// One row of the menu table: item number (0 for a separator) and text key; shortcut for the edit items.
struct MenuItemSpec {
    int item;
    const char* textKey;
    const char* shortcut; // shown after a tab and registered as the keyboard shortcut, or nullptr
};

// One menu: its title key and items.
struct MenuSpec {
    const char* titleKey;
    std::span<const MenuItemSpec> items;
};

// The menu bar, left to right.
std::span<const MenuSpec> MainWindowMenus();

// The status bar fields' widths in units, left to right.
std::span<const int> StatusFieldWidths();

// The window's inner size in units.
inline constexpr int MainWindowWidth = 965;
inline constexpr int MainWindowHeight = 665;

} // namespace tallivor
