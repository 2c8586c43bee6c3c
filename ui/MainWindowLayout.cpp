/*
 * Holds the main window's whole layout as constant tables and hands each out as a read-only span:
 * the controls, the menus, the access letters and the status-bar widths. Each table lives at
 * namespace scope in static storage, so the spans returned stay valid for the life of the program.
 * Menus reaches the three item arrays through spans of its own, which is why those arrays must
 * also stay at namespace scope. The four accessors do no work: a change to a row here is the whole
 * change to the window's look, its menus or its access letters.
 */
#include "ui/MainWindowLayout.h"

#include <array>

namespace tallivor {

namespace {

using K = ControlKind;
using F = FontRole;
using L = ListEntries;

// The middle-dot caption of the two browse buttons.
constexpr const char* BrowseCaption = "\u00B7 \u00B7 \u00B7";

// Each row gives number, kind, parent, x, y, width, height, text key, literal caption, font, then
// the optional list filling and tooltip key. The row order, not the number, is the order of
// creation: the header panel 25 must come before 26 to 28, which name it as their parent and are
// placed relative to it. The rows follow a 35-unit grid (135, 170, 205, 240 …). A label stands 3
// units lower than its 25-high field and ends at 150, 10 units short of the field at 160. The
// three connectors form a bracket: 94 runs down from y 431 to 528, and 96 runs right from x 328 to
// 875.
constexpr std::array Controls{
    ControlSpec{24, K::Image, 0, 0, 0, 100, 100, nullptr, nullptr, F::DefaultControl},
    ControlSpec{25, K::Panel, 0, 100, 0, 870, 100, nullptr, nullptr, F::DefaultControl},
    ControlSpec{26, K::StaticText, 25, 20, 15, 420, 45, "Program_NameGross", nullptr, F::Title},
    ControlSpec{27, K::StaticText, 25, 445, 26, 185, 30, "Program_NameKlein", nullptr, F::Subtitle},
    ControlSpec{28, K::StaticText, 25, 20, 60, 830, 35, "TXT00101", nullptr, F::Text},
    ControlSpec{55, K::HeadingLine, 0, 10, 110, 940, 15, "TXT00102", nullptr, F::Section},
    ControlSpec{57, K::Label, 0, 20, 138, 130, 20, "TXT00050", nullptr, F::Text},
    ControlSpec{53, K::Field, 0, 160, 135, 715, 25, nullptr, nullptr, F::Text},
    ControlSpec{52, K::Button, 0, 885, 135, 60, 25, nullptr, BrowseCaption, F::DefaultControl, L::None, "TXT00103"},
    ControlSpec{58, K::Label, 0, 20, 173, 130, 20, "TXT00104", nullptr, F::Text},
    ControlSpec{59, K::List, 0, 160, 170, 145, 25, nullptr, nullptr, F::DefaultControl, L::ColumnLetters},
    ControlSpec{60, K::Label, 0, 310, 173, 100, 20, "TXT00105", nullptr, F::Text},
    ControlSpec{61, K::List, 0, 420, 170, 455, 25, nullptr, nullptr, F::DefaultControl, L::NameFormats},
    // Names in separate columns: the four columns read, in the order a list usually has them.
    ControlSpec{271, K::Label, 0, 20, 208, 130, 20, "TXT01002", nullptr, F::Text},
    ControlSpec{272, K::List, 0, 160, 205, 130, 25, nullptr, nullptr, F::DefaultControl, L::ColumnLettersWithEmpty,
                "TXT01025"},
    ControlSpec{273, K::Label, 0, 295, 208, 55, 20, "TXT01003", nullptr, F::Text},
    ControlSpec{274, K::List, 0, 355, 205, 130, 25, nullptr, nullptr, F::DefaultControl, L::ColumnLettersWithEmpty,
                "TXT01025"},
    ControlSpec{275, K::Label, 0, 490, 208, 85, 20, "TXT01004", nullptr, F::Text},
    ControlSpec{276, K::List, 0, 580, 205, 130, 25, nullptr, nullptr, F::DefaultControl, L::ColumnLettersWithEmpty,
                "TXT01025"},
    ControlSpec{277, K::Label, 0, 715, 208, 95, 20, "TXT01005", nullptr, F::Text},
    ControlSpec{278, K::List, 0, 815, 205, 130, 25, nullptr, nullptr, F::DefaultControl, L::ColumnLettersWithEmpty,
                "TXT01025"},
    ControlSpec{97, K::Label, 0, 20, 243, 130, 20, "TXT00106", nullptr, F::Text},
    ControlSpec{33, K::Field, 0, 160, 240, 210, 25, nullptr, nullptr, F::Text},
    ControlSpec{34, K::Hint, 0, 380, 243, 565, 20, "TXT00107", nullptr, F::Text},
    ControlSpec{32, K::CheckBox, 0, 160, 270, 415, 25, "TXT00108", nullptr, F::Text},
    ControlSpec{291, K::Label, 0, 578, 273, 97, 20, "TXT02801", nullptr, F::Text},
    ControlSpec{292, K::List, 0, 680, 270, 195, 25, nullptr, nullptr, F::DefaultControl, L::Sheets},
    ControlSpec{62, K::HeadingLine, 0, 10, 305, 940, 15, "TXT00109", nullptr, F::Section},
    ControlSpec{65, K::Label, 0, 20, 333, 130, 20, "TXT00050", nullptr, F::Text},
    ControlSpec{64, K::List, 0, 160, 330, 715, 25, nullptr, nullptr, F::DefaultControl, L::OutputModes},
    ControlSpec{66, K::Field, 0, 160, 365, 715, 25, nullptr, nullptr, F::Text},
    ControlSpec{67, K::Button, 0, 885, 365, 60, 25, nullptr, BrowseCaption, F::DefaultControl, L::None, "TXT00103"},
    ControlSpec{68, K::Label, 0, 20, 403, 130, 20, "TXT00110", nullptr, F::Text},
    ControlSpec{70, K::List, 0, 160, 400, 145, 25, nullptr, nullptr, F::DefaultControl, L::ColumnLettersWithEmpty},
    // What is written for each gender, beside the gender column.
    ControlSpec{261, K::Label, 0, 310, 403, 75, 20, "TXT02610", nullptr, F::Text},
    ControlSpec{262, K::Field, 0, 390, 400, 50, 25, nullptr, nullptr, F::Text, L::None, "TXT02613"},
    ControlSpec{263, K::Label, 0, 445, 403, 75, 20, "TXT02611", nullptr, F::Text},
    ControlSpec{264, K::Field, 0, 525, 400, 50, 25, nullptr, nullptr, F::Text, L::None, "TXT02613"},
    ControlSpec{265, K::Label, 0, 580, 403, 85, 20, "TXT02612", nullptr, F::Text},
    ControlSpec{266, K::Field, 0, 670, 400, 50, 25, nullptr, nullptr, F::Text, L::None, "TXT02613"},
    ControlSpec{72, K::Label, 0, 20, 438, 130, 20, "TXT00111", nullptr, F::Text},
    ControlSpec{73, K::List, 0, 160, 435, 145, 25, nullptr, nullptr, F::DefaultControl, L::ColumnLettersWithEmpty},
    ControlSpec{74, K::Label, 0, 20, 473, 130, 20, "TXT00112", nullptr, F::Text},
    ControlSpec{75, K::List, 0, 160, 470, 145, 25, nullptr, nullptr, F::DefaultControl, L::ColumnLettersWithEmpty},
    ControlSpec{76, K::Label, 0, 20, 508, 130, 20, "TXT00113", nullptr, F::Text},
    ControlSpec{77, K::List, 0, 160, 505, 145, 25, nullptr, nullptr, F::DefaultControl, L::ColumnLettersWithEmpty},
    ControlSpec{78, K::Label, 0, 20, 543, 130, 20, "TXT00114", nullptr, F::Text},
    ControlSpec{80, K::List, 0, 160, 540, 145, 25, nullptr, nullptr, F::DefaultControl, L::ColumnLettersWithEmpty},
    ControlSpec{79, K::Hint, 0, 310, 545, 78, 20, nullptr, "Prof., Dr. \u2026", F::DefaultControl},
    ControlSpec{81, K::Label, 0, 20, 578, 130, 20, "TXT00115", nullptr, F::Text},
    ControlSpec{83, K::List, 0, 160, 575, 145, 25, nullptr, nullptr, F::DefaultControl, L::ColumnLettersWithEmpty},
    ControlSpec{82, K::Hint, 0, 310, 580, 78, 20, nullptr, "Herr, Frau \u2026", F::DefaultControl},
    ControlSpec{84, K::Label, 0, 20, 613, 130, 20, "TXT00116", nullptr, F::Text},
    ControlSpec{86, K::List, 0, 160, 610, 145, 25, nullptr, nullptr, F::DefaultControl, L::ColumnLettersWithEmpty},
    ControlSpec{85, K::Hint, 0, 310, 615, 78, 20, nullptr, "II, III, IV \u2026", F::DefaultControl},
    // The ready sets of phrases and the name the salutation line greets with, above the fields they fill.
    ControlSpec{287, K::Label, 0, 388, 438, 86, 20, "TXT01014", nullptr, F::Text},
    ControlSpec{288, K::List, 0, 475, 435, 170, 25, nullptr, nullptr, F::DefaultControl, L::SalutationPresets,
                "TXT01020"},
    ControlSpec{289, K::Label, 0, 650, 438, 120, 20, "TXT01021", nullptr, F::Text},
    ControlSpec{290, K::List, 0, 775, 435, 100, 25, nullptr, nullptr, F::DefaultControl, L::SalutationNames,
                "TXT01024"},
    ControlSpec{87, K::Label, 0, 388, 473, 86, 20, "TXT00117", nullptr, F::Text},
    ControlSpec{88, K::Field, 0, 475, 470, 400, 25, nullptr, nullptr, F::Text},
    ControlSpec{89, K::Label, 0, 388, 508, 86, 20, "TXT00118", nullptr, F::Text},
    ControlSpec{90, K::Field, 0, 475, 505, 400, 25, nullptr, nullptr, F::Text},
    ControlSpec{91, K::Label, 0, 388, 543, 86, 20, "TXT00119", nullptr, F::Text},
    ControlSpec{92, K::Field, 0, 475, 540, 400, 25, nullptr, nullptr, F::Text},
    ControlSpec{38, K::Label, 0, 388, 578, 86, 20, "TXT00192", nullptr, F::Text},
    ControlSpec{39, K::Field, 0, 475, 575, 400, 25, nullptr, nullptr, F::Text, L::None, "TXT00194"},
    ControlSpec{40, K::Label, 0, 388, 613, 86, 20, "TXT00193", nullptr, F::Text},
    ControlSpec{41, K::Field, 0, 475, 610, 400, 25, nullptr, nullptr, F::Text, L::None, "TXT00195"},
    // The words that begin the recipient line of a man and of a woman.
    ControlSpec{284, K::Label, 0, 388, 648, 86, 20, "TXT01010", nullptr, F::Text},
    ControlSpec{285, K::Field, 0, 475, 645, 195, 25, nullptr, nullptr, F::Text, L::None, "TXT01011"},
    ControlSpec{286, K::Field, 0, 680, 645, 195, 25, nullptr, nullptr, F::Text, L::None, "TXT01012"},
    // The whole salutation line and the recipient line: their columns below the other results.
    ControlSpec{35, K::Label, 0, 10, 648, 140, 20, "TXT00190", nullptr, F::Text, L::None, "TXT00191"},
    ControlSpec{36, K::List, 0, 160, 645, 145, 25, nullptr, nullptr, F::DefaultControl, L::ColumnLettersWithEmpty,
                "TXT00191"},
    ControlSpec{37, K::Hint, 0, 310, 650, 78, 20, nullptr, "Herr Dr. \u2026", F::DefaultControl},
    ControlSpec{281, K::Label, 0, 10, 683, 140, 20, "TXT01000", nullptr, F::Text, L::None, "TXT01013"},
    ControlSpec{282, K::List, 0, 160, 680, 145, 25, nullptr, nullptr, F::DefaultControl, L::ColumnLettersWithEmpty,
                "TXT01013"},
    ControlSpec{283, K::Hint, 0, 310, 685, 155, 20, nullptr, "Herrn Dr. Hans M\u00FCller \u2026", F::DefaultControl},
    ControlSpec{94, K::Connector, 0, 328, 431, 1, 97, nullptr, nullptr, F::DefaultControl},
    ControlSpec{95, K::Connector, 0, 310, 447, 18, 1, nullptr, nullptr, F::DefaultControl},
    ControlSpec{96, K::Connector, 0, 328, 431, 547, 1, nullptr, nullptr, F::DefaultControl},
    ControlSpec{54, K::Button, 0, 470, 680, 185, 35, "TXT00120", nullptr, F::StartButton},
    ControlSpec{93, K::Button, 0, 680, 680, 195, 35, "TXT00121", nullptr, F::Button},
};

// An item with number 0 and three nullptrs is a separator. The array order, not the item number,
// decides each item's place in the menu.
constexpr std::array FileMenu{
    MenuItemSpec{1, "MEN00020", "Ctrl+S", "speichern"},
    MenuItemSpec{2, "MEN00021", nullptr, "\u00F6ffnen"},
    MenuItemSpec{0, nullptr, nullptr, nullptr},
    MenuItemSpec{3, "MEN00002", "Ctrl+Q", "Beenden"},
};

// The item numbers run 5, 4, 6 here: the place in this array, not the number, puts Cut above Copy.
constexpr std::array EditMenu{
    MenuItemSpec{5, "MEN00103", "Ctrl+X", "Ausschneiden"},
    MenuItemSpec{4, "MEN00104", "Ctrl+C", "Kopieren"},
    MenuItemSpec{6, "MEN00105", "Ctrl+V", "Einf\u00FCgen"},
};

// The two separator rows split the menu into three groups of three, two and one items.
constexpr std::array HelpMenu{
    MenuItemSpec{7, "MEN00007", "F1", "Hilfe"},
    MenuItemSpec{8, "MEN00008", nullptr, "Internet"},
    MenuItemSpec{9, "MEN00009", nullptr, "Weitere"},
    MenuItemSpec{0, nullptr, nullptr, nullptr},
    MenuItemSpec{11, "MEN00034", nullptr, "Digitale"},
    MenuItemSpec{12, "MEN00035", nullptr, "Updates"},
    MenuItemSpec{13, "MEN00036", nullptr, "Erweiterte"},
    MenuItemSpec{0, nullptr, nullptr, nullptr},
    MenuItemSpec{14, "MEN00010", nullptr, "\u00DCber"},
};

// The order of this array is the order of the menu bar from left to right. Each MenuSpec keeps a
// span into one of the arrays above. This is only valid because those arrays have static storage
// duration.
constexpr std::array Menus{
    MenuSpec{"MEN00001", "Datei", FileMenu},
    MenuSpec{"MEN00100", "Bearbeiten", EditMenu},
    MenuSpec{"MEN00006", "Hilfe", HelpMenu},
};

// Letters chosen so that no two of them, nor a menu title's, are the same. Every letter of «Tabellenblatt» is
// taken by then: its list is reached with the Tab key.
constexpr std::array AccessKeys{
    AccessKeySpec{57, "Arbeitsmappe", 53},
    AccessKeySpec{58, "Namensspalte", 59},
    AccessKeySpec{60, "format", 61},
    AccessKeySpec{97, "len", 33},
    AccessKeySpec{32, "\u00DCberschriften", 0},
    AccessKeySpec{65, "ppe", 64},
    AccessKeySpec{68, "Geschlecht", 70},
    AccessKeySpec{72, "riefanrede", 73},
    AccessKeySpec{74, "Vornamen", 75},
    AccessKeySpec{76, "chname", 77},
    AccessKeySpec{78, "Titel", 80},
    AccessKeySpec{81, "ede", 83},
    AccessKeySpec{84, "zusatz", 86},
    AccessKeySpec{87, "M\u00E4nnlich", 88},
    AccessKeySpec{89, "Weiblich", 90},
    AccessKeySpec{91, "Unbekannt", 92},
    AccessKeySpec{38, "ilie", 39},
    AccessKeySpec{40, "Ohne", 41},
    AccessKeySpec{35, "komplett", 36},
    AccessKeySpec{281, "\u00E4ngerzeile", 282},
    AccessKeySpec{54, "Starten", 0},
};

// The three widths add up to 875 units, which leaves 90 units of the 965-unit window for the rest
// of the bar.
constexpr std::array StatusWidths{240, 190, 445};

} // namespace

// Returns a view of the constant table, not a copy. Its element order is the creation order
// described for Controls.
std::span<const ControlSpec> MainWindowControls() { return Controls; }

// A view of Menus: the menu titles from left to right, each with its items.
std::span<const MenuSpec> MainWindowMenus() { return Menus; }

// The element type int comes from class template argument deduction on StatusWidths. The span
// holds the three widths in the order of the fields.
std::span<const int> StatusFieldWidths() { return StatusWidths; }

// A view of the access-letter table. Each row points at the letter inside a caption and names the
// control that gets the focus.
std::span<const AccessKeySpec> MainWindowAccessKeys() { return AccessKeys; }

} // namespace tallivor
