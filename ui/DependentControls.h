#pragma once
// The controls that depend on the output mode and the name format.

namespace tallivor {

class MainWindow;

// UpdateDependentControls: output mode 0 empties and disables the output-workbook field and its browse button;
// name format 3 empties and disables the five name-part lists, 1 and 2 the title, salutation-word and suffix
// lists, with their labels and hints.
void UpdateDependentControls(MainWindow& window);

} // namespace tallivor
