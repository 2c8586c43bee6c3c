#pragma once
// The engine table: creates the spreadsheet engine the user chose, where it is available.

#include "workbook/spreadsheet/Spreadsheet.h"

#include <memory>

namespace tallivor {

// Creates an automation object of the engine; nullptr when the engine is not available.
std::unique_ptr<Spreadsheet> CreateAutomationObject(SpreadsheetEngine engine = SpreadsheetEngine::Embedded);

// True when the engine can be used on this machine (the embedded engine always can).
bool IsSpreadsheetEngineAvailable(SpreadsheetEngine engine);

} // namespace tallivor
