#include "workbook/engines/SpreadsheetEngines.h"

#include "workbook/engines/EmbeddedSpreadsheet.h"

#ifdef TALLIVOR_HAVE_OFFICE_ENGINE
#include "workbook/office/OfficeSpreadsheet.h"
#endif

namespace tallivor {

namespace {

struct EngineEntry {
    SpreadsheetEngine engine;
    std::unique_ptr<Spreadsheet> (*create)();
    bool (*available)();
};

// Every engine the program can drive; an engine that is not listed is not available.
// A further engine is added here, with its factory and its availability check.
const EngineEntry kEngines[] = {
    // .xlsx, .csv and .ods, each by the engine of its format.
    {SpreadsheetEngine::Embedded, [] { return std::unique_ptr<Spreadsheet>(std::make_unique<EmbeddedSpreadsheet>()); },
     [] { return true; }},
#ifdef TALLIVOR_HAVE_OFFICE_ENGINE
    // Built in, but usable only where the office suite is installed.
    {SpreadsheetEngine::Office, [] { return std::unique_ptr<Spreadsheet>(std::make_unique<OfficeSpreadsheet>()); },
     IsOfficeInstalled},
#endif
};

const EngineEntry* findEngine(SpreadsheetEngine engine) {
    for (const EngineEntry& entry : kEngines)
        if (entry.engine == engine)
            return &entry;
    return nullptr;
}

} // namespace

std::unique_ptr<Spreadsheet> CreateAutomationObject(SpreadsheetEngine engine) {
    const EngineEntry* entry = findEngine(engine);
    return entry && entry->available() ? entry->create() : nullptr;
}

bool IsSpreadsheetEngineAvailable(SpreadsheetEngine engine) {
    const EngineEntry* entry = findEngine(engine);
    return entry && entry->available();
}

} // namespace tallivor
