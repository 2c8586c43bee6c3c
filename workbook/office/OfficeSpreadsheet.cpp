/*
 * Drives one spreadsheet document inside the office process over UNO. open() starts the connection
 * on first use, loads the file hidden with macros and link updates off, and fixes one sheet for
 * all later calls: the chosen one, or else the view's active one. Reads go through a column cache
 * filled a block at a time from the raw data array; only texts that the office shows unchanged are
 * kept, and every other row falls back to a per-cell call for the displayed string. Writes queue
 * in a batch and reach the office, format runs before value runs, before any read, last-row query
 * or save. save() stores to a hidden temporary file beside the workbook and renames it over the
 * workbook; closeWorkbook() resets all per-workbook state, and quit() also closes the connection.
 */
#include "workbook/office/OfficeSpreadsheet.h"

#include "workbook/spreadsheet/ColumnLetters.h"
#include "workbook/spreadsheet/EngineTexts.h"

#include "workbook/office/UnoConnection.h"
#include "workbook/office/UnoStrings.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XCellFormatRangesSupplier.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/CellProtection.hpp>
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/util/XProtectable.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

namespace tallivor {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

// Rows fetched in one call when the name column is read: large enough that the bridge's per-call cost vanishes,
// small enough that a sheet of a million rows does not travel at once.
constexpr long long kBlockRows = 2000;

// Writes waiting for the office are handed over at the latest when this many cells wait.
constexpr std::size_t kMaxPendingCells = 100000;

// Builds one load or store argument; the name goes through createFromAscii, so it must be plain
// ASCII.
css::beans::PropertyValue property(const char* name, Any value) {
    css::beans::PropertyValue result;
    result.Name = rtl::OUString::createFromAscii(name);
    result.Value = std::move(value);
    return result;
}

// What went wrong in an office call, called inside its catch block; a bridge that is gone means the office
// ended under our feet. UNO exceptions have no virtual members, so the type is told by rethrowing.
std::string describe(const css::uno::Exception&) {
    // The bare throw rethrows the exception being handled, so the catch clauses pick its most
    // specific type; called outside a catch block, it would end the program through
    // std::terminate.
    try {
        throw;
    } catch (const css::lang::DisposedException&) {
        // DisposedException is itself a css::uno::Exception, so its clause must come before the
        // general one to be told apart.
        return "das Office-Programm wurde unerwartet beendet";
    } catch (const css::uno::Exception& exception) {
        return ToUtf8(exception.Message);
    }
}

// A text cell shows its text unchanged unless its number format has a text section with more than "@" in it.
bool showsTextVerbatim(const rtl::OUString& formatString) {
    // Examples: "0.00" has no '@' and "@" is the plain text format, so both give true; "@\" kg\""
    // adds text around the cell's text, so it gives false and the row is read per cell.
    return formatString.indexOf('@') < 0 || formatString == "@";
}

} // namespace

// Holds every UNO reference of the engine; the header only forward-declares it. textFormatKey is
// -1 until the first text-format write looks it up, and closeWorkbook() resets it because keys
// belong to one document's number formats.
struct OfficeSpreadsheet::Uno {
    UnoConnection connection;
    Reference<css::lang::XComponent> document;
    Reference<css::frame::XStorable> storable;
    Reference<css::sheet::XSpreadsheet> sheet;
    Reference<css::util::XNumberFormats> numberFormats;
    sal_Int32 textFormatKey = -1;
};

// Displayed texts of a stretch of one column, fetched in one call; a row whose text only a per-cell call gives
// right is left empty and asked for when it is read.
struct OfficeSpreadsheet::ColumnCache {
    // texts[i] belongs to row firstRow + i; an empty optional means the row must be read with a
    // per-cell call. lastUsedRow is cached here so that every write, which clears the cache, also
    // drops it.
    int column = 0;
    long long firstRow = 0;
    std::vector<std::optional<std::string>> texts;
    long long lastUsedRow = -1; // -1: not yet asked

    // Example: firstRow 1 with 2000 texts covers rows 1 to 2000 of `column` only.
    bool covers(long long row, int col) const {
        return col == column && row >= firstRow && row < firstRow + static_cast<long long>(texts.size());
    }
    void clear() {
        column = 0;
        texts.clear();
        lastUsedRow = -1;
    }
};

// The locked rows of the columns written so far, asked for once per column: a protected sheet's cells are locked
// in long runs of equal formatting, so a column costs a few office calls, not one per cell.
struct OfficeSpreadsheet::Protection {
    // Rows in the runs are 1-based and inclusive. Both parts are kept until closeWorkbook();
    // writes do not clear them.
    std::optional<bool> sheetProtected; // not yet asked while empty
    struct Run {
        long long firstRow = 0, lastRow = 0;
    };
    std::map<int, std::vector<Run>> lockedRuns; // by column

    void clear() {
        sheetProtected.reset();
        lockedRuns.clear();
    }
};

// Adjacent string literals join at compile time, so the build-time macro must expand to a string
// literal.
std::string OfficeProgramPath() {
    return TALLIVOR_OFFICE_PROGRAM_DIR "/soffice";
}

// Only checks that the start script exists and is executable for the real user ID; whether the
// office then starts is only known when open() runs.
bool IsOfficeInstalled() {
    return ::access(OfficeProgramPath().c_str(), X_OK) == 0;
}

// Starts nothing. All three helper structs are allocated here and never replaced, so member
// functions dereference them without checks.
OfficeSpreadsheet::OfficeSpreadsheet(OfficeOptions options)
    : m_options(std::move(options)), m_uno(std::make_unique<Uno>()), m_cache(std::make_unique<ColumnCache>()),
      m_protection(std::make_unique<Protection>()) {}

// Queued writes are dropped by closeWorkbook() inside quit(); nothing is saved.
OfficeSpreadsheet::~OfficeSpreadsheet() {
    quit();
}

pid_t OfficeSpreadsheet::processGroup() const {
    return m_uno->connection.processGroup();
}

// Always returns false, so callers can write `return fail(...)`. A success never clears m_error,
// so errorMessage() may still hold an older failure.
bool OfficeSpreadsheet::fail(std::string message) {
    m_error = std::move(message);
    return false;
}

// Rows and columns are 1-based. The row limit keeps row - 1 within sal_Int32 for the casts in the
// office calls that follow.
bool OfficeSpreadsheet::checkCell(long long row, int column, const char* action) {
    if (!m_uno->sheet.is())
        return fail(std::string(action) + " nicht möglich: keine Arbeitsmappe geöffnet");
    if (row < 1 || column < 1 || row > SAL_MAX_INT32)
        return fail(std::string(action) + " von Zeile " + std::to_string(row) + ", Spalte " + std::to_string(column) +
                    " in " + m_path + " nicht möglich: außerhalb des Tabellenblatts");
    return true;
}

bool OfficeSpreadsheet::open(const std::string& path, bool readOnly) {
    // Closing first means that even a failed open leaves no earlier workbook behind; m_path is set
    // before any check so every message names the new file.
    closeWorkbook();
    m_path = path;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return fail(CannotOpenWorkbookText(path, std::filesystem::exists(path, error) ? "keine gewöhnliche Datei"
                                                                                      : SystemErrorText(ENOENT)));
    const rtl::OUString url = ToFileUrl(path);
    if (url.isEmpty())
        return fail(CannotOpenWorkbookText(path, "der Pfad lässt sich nicht als Datei-URL schreiben"));
    // The office is started once and kept across workbooks; open() starts it again only when the
    // connection is not open, for example after quit().
    if (!m_uno->connection.isOpen()) {
        std::string startError;
        if (!m_uno->connection.open(m_options.launch, m_options.startTimeout, startError))
            return fail(CannotOpenWorkbookText(path, startError));
    }
    try {
        // Macros in the user's files never run, and links to other files are not followed.
        const css::beans::PropertyValue argumentList[] = {
            property("Hidden", Any(true)), property("ReadOnly", Any(readOnly)),
            property("MacroExecutionMode", Any(sal_Int16(0))), property("UpdateDocMode", Any(sal_Int16(0)))};
        const Sequence<css::beans::PropertyValue> arguments(argumentList, std::size(argumentList));
        const Reference<css::frame::XComponentLoader> loader(m_uno->connection.desktop(), UNO_QUERY_THROW);
        // "_blank" loads into a new frame. A null result is handled as well as an exception, since
        // either can signal a file the office cannot read.
        Reference<css::lang::XComponent> document =
            loader->loadComponentFromURL(url, "_blank", 0, arguments);
        if (!document.is())
            return fail(CannotOpenWorkbookText(path, "das Office-Programm kann sie nicht lesen"));
        // Stored before the type check so that closeWorkbook() also closes a loaded document that
        // turns out not to be a spreadsheet.
        m_uno->document = document;
        const Reference<css::sheet::XSpreadsheetDocument> spreadsheet(document, UNO_QUERY);
        if (!spreadsheet.is()) {
            closeWorkbook();
            return fail(CannotOpenWorkbookText(path, "keine Tabelle"));
        }
        m_uno->storable.set(document, UNO_QUERY_THROW);
        const Reference<css::container::XIndexAccess> sheets(spreadsheet->getSheets(), UNO_QUERY_THROW);
        std::vector<Reference<css::sheet::XSpreadsheet>> sheetList;
        // Names and sheets are collected in the same order, so an index into m_sheetNames picks
        // the matching sheet; a sheet without XNamed gets an empty name.
        for (sal_Int32 i = 0; i < sheets->getCount(); ++i) {
            Reference<css::sheet::XSpreadsheet> sheet;
            sheets->getByIndex(i) >>= sheet;
            const Reference<css::container::XNamed> named(sheet, UNO_QUERY);
            m_sheetNames.push_back(named.is() ? ToUtf8(named->getName()) : std::string());
            sheetList.push_back(sheet);
        }
        if (!m_chosenSheet.empty()) {
            // Only the sheet read changes: the view's active sheet, which the file keeps, is left alone.
            const auto chosen = std::find(m_sheetNames.begin(), m_sheetNames.end(), m_chosenSheet);
            if (chosen == m_sheetNames.end()) {
                // closeWorkbook() clears m_sheetNames and m_sheetMissing, so the names are moved
                // aside and restored afterwards and the flag is set after the clear; sheetNames()
                // can then list the sheets that do exist.
                std::vector<std::string> names = std::move(m_sheetNames);
                closeWorkbook();
                m_sheetNames = std::move(names);
                m_sheetMissing = true;
                return fail(MissingSheetText(path, m_chosenSheet, m_sheetNames));
            }
            m_uno->sheet = sheetList[static_cast<std::size_t>(chosen - m_sheetNames.begin())];
        } else {
            // A hidden document still has a view; its active sheet is the one the file marks as active.
            const Reference<css::frame::XModel> model(document, UNO_QUERY);
            const Reference<css::sheet::XSpreadsheetView> view(
                model.is() ? model->getCurrentController() : Reference<css::frame::XController>(), UNO_QUERY);
            if (view.is())
                m_uno->sheet = view->getActiveSheet();
            else if (!sheetList.empty())
                m_uno->sheet = sheetList.front();
        }
        // Reached when the view has no active sheet or the document has no sheets at all.
        if (!m_uno->sheet.is()) {
            closeWorkbook();
            return fail(CannotOpenWorkbookText(path, "sie hat kein Tabellenblatt"));
        }
        const Reference<css::util::XNumberFormatsSupplier> formats(document, UNO_QUERY_THROW);
        // loadBlock() and flushWrites() use these formats to read format strings and to find or
        // add the text format.
        m_uno->numberFormats = formats->getNumberFormats();
    } catch (const css::uno::Exception& exception) {
        // Any failure partway through closes the document again, so no half-opened state remains.
        closeWorkbook();
        return fail(CannotOpenWorkbookText(path, describe(exception)));
    }
    return true;
}

long long OfficeSpreadsheet::lastUsedRow() {
    // Flushes first so queued writes count toward the used area. Returns 0 both for an empty sheet
    // and on failure.
    if (!flushWrites())
        return 0;
    if (m_cache->lastUsedRow >= 0)
        return m_cache->lastUsedRow;
    if (!m_uno->sheet.is()) {
        fail("die letzte Zeile lässt sich nicht ermitteln: keine Arbeitsmappe geöffnet");
        return 0;
    }
    try {
        const Reference<css::sheet::XSheetCellCursor> cursor = m_uno->sheet->createCursor();
        const Reference<css::sheet::XUsedAreaCursor> usedArea(cursor, UNO_QUERY_THROW);
        usedArea->gotoEndOfUsedArea(false);
        const Reference<css::sheet::XCellRangeAddressable> address(cursor, UNO_QUERY_THROW);
        const css::table::CellRangeAddress end = address->getRangeAddress();
        // EndRow is 0-based; example: a used area ending at row index 41 gives 42.
        long long last = static_cast<long long>(end.EndRow) + 1;
        // An empty sheet reports A1 as its used area.
        if (end.EndRow == 0 && end.EndColumn == 0 &&
            m_uno->sheet->getCellByPosition(0, 0)->getType() == css::table::CellContentType_EMPTY)
            last = 0;
        m_cache->lastUsedRow = last;
        return last;
    } catch (const css::uno::Exception& exception) {
        fail("die letzte Zeile von " + m_path + " lässt sich nicht ermitteln: " + describe(exception));
        return 0;
    }
}

bool OfficeSpreadsheet::isReadOnly() {
    try {
        // False when no document is open. On failure the answer is true, so callers treat the
        // workbook as read-only.
        return m_uno->storable.is() && m_uno->storable->isReadonly();
    } catch (const css::uno::Exception& exception) {
        fail("ob " + m_path + " schreibgeschützt ist, lässt sich nicht ermitteln: " + describe(exception));
        return true;
    }
}

bool OfficeSpreadsheet::loadBlock(long long row, int column) {
    // Called first because its flush clears the cache; the cache fields are set only after it.
    // Example: row 10, last used 500, blocks of 2000: lastRow = max(10, min(2009, 500)) = 500, 491
    // entries. Row 600 gives max(600, 500) = 600, one entry.
    const long long lastUsed = lastUsedRow();
    const long long blockRows = m_options.bulkTransfers ? kBlockRows : 1;
    const long long lastRow = std::max(row, std::min(row + blockRows - 1, lastUsed));
    m_cache->column = column;
    m_cache->firstRow = row;
    m_cache->texts.assign(static_cast<std::size_t>(lastRow - row + 1), std::nullopt);
    if (row > lastUsed) {
        // A row past the used area gets a single entry that holds the empty text, so no office
        // call is made for it.
        m_cache->texts[0] = std::string(); // below the used area every cell is empty
        return true;
    }
    // Without bulk transfers the single entry stays empty, so cellText() asks the office for that
    // one cell.
    if (!m_options.bulkTransfers)
        return true;
    try {
        const Reference<css::table::XCellRange> range = m_uno->sheet->getCellRangeByPosition(
            column - 1, static_cast<sal_Int32>(row - 1), column - 1, static_cast<sal_Int32>(lastRow - 1));
        const Sequence<Sequence<Any>> data = Reference<css::sheet::XCellRangeData>(range, UNO_QUERY_THROW)
                                                 ->getDataArray();
        // Rows whose number format could change how a text is shown; ranges of equal formatting come in one call.
        std::vector<bool> verbatim(m_cache->texts.size(), true);
        const Reference<css::container::XIndexAccess> formatRanges =
            Reference<css::sheet::XCellFormatRangesSupplier>(range, UNO_QUERY_THROW)->getCellFormatRanges();
        for (sal_Int32 i = 0; i < formatRanges->getCount(); ++i) {
            const Reference<css::beans::XPropertySet> formatRange(formatRanges->getByIndex(i), UNO_QUERY_THROW);
            sal_Int32 key = 0;
            formatRange->getPropertyValue("NumberFormat") >>= key;
            rtl::OUString formatString;
            m_uno->numberFormats->getByKey(key)->getPropertyValue("FormatString") >>= formatString;
            if (showsTextVerbatim(formatString))
                continue;
            const css::table::CellRangeAddress address =
                Reference<css::sheet::XCellRangeAddressable>(formatRange, UNO_QUERY_THROW)->getRangeAddress();
            // Intersects the 0-based format range with the block. Example: range rows 5 to 9 and
            // block rows 1 to 2000 give r from 6 to 10, indices 5 to 9.
            for (long long r = std::max<long long>(address.StartRow + 1, row);
                 r <= std::min<long long>(address.EndRow + 1, lastRow); ++r)
                verbatim[static_cast<std::size_t>(r - row)] = false;
        }
        // Only non-empty texts are taken over: numbers, dates, errors and empty formula results are left to the
        // per-cell call, which formats them as the office shows them.
        for (sal_Int32 i = 0; i < data.getLength() && i < static_cast<sal_Int32>(verbatim.size()); ++i) {
            rtl::OUString text;
            if (data[i].getLength() > 0 && (data[i][0] >>= text) && !text.isEmpty() && verbatim[i])
                m_cache->texts[static_cast<std::size_t>(i)] = ToUtf8(text);
        }
    } catch (const css::uno::Exception& exception) {
        // Clearing keeps a half-filled block from counting as covering its rows.
        m_cache->clear();
        return fail("Spalte " + std::to_string(column) + " von " + m_path + " kann nicht gelesen werden: " +
                    describe(exception));
    }
    return true;
}

std::string OfficeSpreadsheet::cellText(long long row, int column) {
    // Flushes first because queued values are not in the office yet; the flush also clears the
    // cache.
    if (!checkCell(row, column, "Lesen") || !flushWrites())
        return {};
    // Without bulk transfers every read starts from an empty cache and makes a single-cell call.
    if (!m_options.bulkTransfers)
        m_cache->clear();
    if (!m_cache->covers(row, column) && !loadBlock(row, column))
        return {};
    // The index is in range: either covers() held or loadBlock() just began a block at this row.
    std::optional<std::string>& cached = m_cache->texts[static_cast<std::size_t>(row - m_cache->firstRow)];
    if (!cached) {
        try {
            const Reference<css::text::XTextRange> cell(
                m_uno->sheet->getCellByPosition(column - 1, static_cast<sal_Int32>(row - 1)), UNO_QUERY_THROW);
            // The cell's text-range string is the text as the office shows it; storing it in the
            // cache spares a second call for the same row.
            cached = ToUtf8(cell->getString());
        } catch (const css::uno::Exception& exception) {
            fail("Zeile " + std::to_string(row) + ", Spalte " + std::to_string(column) + " von " + m_path +
                 " kann nicht gelesen werden: " + describe(exception));
            // The entry stays empty, so a later read of this row tries the office again.
            return {};
        }
    }
    return *cached;
}

// Whether the sheet is protected is asked once per workbook. Locked rows are fetched once per
// column, from the format ranges of the whole column. Queued writes are not flushed here.
bool OfficeSpreadsheet::canWrite(long long row, int column) {
    if (!checkCell(row, column, "Schreiben"))
        return false;
    const std::string cell = columnName(column) + std::to_string(row);
    try {
        if (!m_protection->sheetProtected)
            m_protection->sheetProtected =
                Reference<css::util::XProtectable>(m_uno->sheet, UNO_QUERY_THROW)->isProtected() != sal_False;
        if (!*m_protection->sheetProtected)
            return true;
        auto runs = m_protection->lockedRuns.find(column);
        if (runs == m_protection->lockedRuns.end()) {
            std::vector<Protection::Run> locked;
            const Reference<css::table::XCellRange> whole = m_uno->sheet->getCellRangeByPosition(
                column - 1, 0, column - 1, static_cast<sal_Int32>(kMaxSheetRow - 1));
            const Reference<css::container::XIndexAccess> ranges =
                Reference<css::sheet::XCellFormatRangesSupplier>(whole, UNO_QUERY_THROW)->getCellFormatRanges();
            for (sal_Int32 i = 0; i < ranges->getCount(); ++i) {
                const Reference<css::beans::XPropertySet> range(ranges->getByIndex(i), UNO_QUERY_THROW);
                css::util::CellProtection protection;
                // A range whose protection cannot be read is counted as locked. Example: a locked
                // run of 1 to 50 refuses row 30 and allows row 51.
                if (!(range->getPropertyValue("CellProtection") >>= protection) || protection.IsLocked) {
                    const css::table::CellRangeAddress address =
                        Reference<css::sheet::XCellRangeAddressable>(range, UNO_QUERY_THROW)->getRangeAddress();
                    locked.push_back({static_cast<long long>(address.StartRow) + 1,
                                      static_cast<long long>(address.EndRow) + 1});
                }
            }
            runs = m_protection->lockedRuns.emplace(column, std::move(locked)).first;
        }
        for (const Protection::Run& run : runs->second)
            if (run.firstRow <= row && row <= run.lastRow)
                return fail(CannotWriteCellText(cell, m_path, "die Zelle ist im geschützten Blatt gesperrt"));
        return true;
    } catch (const css::uno::Exception& exception) {
        return fail(CannotWriteCellText(cell, m_path, describe(exception)));
    }
}

bool OfficeSpreadsheet::setTextFormat(long long row, int column) {
    // Only queues the format. The cache is cleared because a cell's shown text may change; the
    // batch is flushed at once without bulk transfers, or when its size() reaches
    // kMaxPendingCells.
    if (!checkCell(row, column, "Schreiben"))
        return false;
    m_cache->clear();
    m_writes.addTextFormat(row, column);
    return m_options.bulkTransfers && m_writes.size() < kMaxPendingCells ? true : flushWrites();
}

bool OfficeSpreadsheet::setValue(long long row, int column, std::string_view value) {
    // Same queuing rule as setTextFormat(): with bulk transfers, a batch whose size() is below
    // kMaxPendingCells after adding returns true without any office call.
    if (!checkCell(row, column, "Schreiben"))
        return false;
    m_cache->clear();
    m_writes.addValue(row, column, value);
    return m_options.bulkTransfers && m_writes.size() < kMaxPendingCells ? true : flushWrites();
}

bool OfficeSpreadsheet::flushWrites() {
    if (m_writes.empty())
        return true;
    // The runs are taken and the batch is emptied before any office call. A run that fails ends
    // the flush with false, and the runs after it are not sent.
    const std::vector<CellRun> formatRuns = m_writes.textFormatRuns();
    const std::vector<ValueRun> valueRuns = m_writes.valueRuns();
    m_writes.clear();
    m_cache->clear();
    // Formats first, as a cell is made a text cell before its value is stored.
    const auto where = [](int column, long long row) {
        return "Zeile " + std::to_string(row) + ", Spalte " + std::to_string(column);
    };
    for (const CellRun& run : formatRuns) {
        try {
            // Looked up on the first format run and kept until the workbook closes; addNew creates
            // the text format when the document has none.
            if (m_uno->textFormatKey < 0) {
                const css::lang::Locale locale;
                m_uno->textFormatKey = m_uno->numberFormats->queryKey("@", locale, false);
                if (m_uno->textFormatKey < 0)
                    m_uno->textFormatKey = m_uno->numberFormats->addNew("@", locale);
            }
            const Reference<css::beans::XPropertySet> cells(
                m_uno->sheet->getCellRangeByPosition(run.column - 1, static_cast<sal_Int32>(run.firstRow - 1),
                                                     run.column - 1, static_cast<sal_Int32>(run.lastRow - 1)),
                UNO_QUERY_THROW);
            cells->setPropertyValue("NumberFormat", Any(m_uno->textFormatKey));
        } catch (const css::uno::Exception& exception) {
            return fail(where(run.column, run.firstRow) + " von " + m_path +
                        " kann nicht als Text formatiert werden: " + describe(exception));
        }
    }
    // A string in a data array is stored as text, never read as a number or a formula, like a single setString.
    for (const ValueRun& run : valueRuns) {
        try {
            // Builds a one-column array with one row per value. Example: firstRow 5 with 3 values
            // fills rows 5 to 7, that is 0-based indices 4 to 6 of run.column.
            Sequence<Sequence<Any>> rows(static_cast<sal_Int32>(run.values.size()));
            Sequence<Any>* row = rows.getArray();
            for (const std::string& value : run.values)
                *row++ = Sequence<Any>(std::array<Any, 1>{Any(ToOUString(value))}.data(), 1);
            const long long lastRow = run.firstRow + static_cast<long long>(run.values.size()) - 1;
            const Reference<css::sheet::XCellRangeData> cells(
                m_uno->sheet->getCellRangeByPosition(run.column - 1, static_cast<sal_Int32>(run.firstRow - 1),
                                                     run.column - 1, static_cast<sal_Int32>(lastRow - 1)),
                UNO_QUERY_THROW);
            cells->setDataArray(rows);
        } catch (const css::uno::Exception& exception) {
            return fail(where(run.column, run.firstRow) + " von " + m_path + " kann nicht geschrieben werden: " +
                        describe(exception));
        }
    }
    return true;
}

bool OfficeSpreadsheet::save() {
    // Checks come in this order: an open document, not read-only, then a flush; a failed flush's
    // message is wrapped in the save message.
    if (!m_uno->storable.is())
        return fail("Speichern nicht möglich: keine Arbeitsmappe geöffnet");
    try {
        if (m_uno->storable->isReadonly())
            return fail(CannotSaveWorkbookText(m_path, OpenedReadOnlyText()));
    } catch (const css::uno::Exception& exception) {
        return fail(CannotSaveWorkbookText(m_path, describe(exception)));
    }
    if (!flushWrites())
        return fail(CannotSaveWorkbookText(m_path, m_error));

    // The office writes a temporary file beside the workbook in the workbook's own format, which then replaces
    // the workbook in one step: a failed or interrupted save leaves the old file as it was.
    const std::filesystem::path target(m_path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    // mkstemp needs the trailing XXXXXX and fills it in place. Placing the file beside the
    // workbook keeps the later rename within one file system.
    std::string temporary = folder + "/." + target.filename().string() + ".tallivor-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return fail(CannotSaveWorkbookText(m_path, CannotCreateTemporaryFileText(folder, errno)));
    ::close(fd);
    // Removes the temporary file on every early return; after a successful rename the path is
    // cleared so the workbook is not removed.
    struct TemporaryFile {
        std::string path;
        ~TemporaryFile() {
            if (!path.empty())
                ::unlink(path.c_str());
        }
    } guard{temporary};

    try {
        std::vector<css::beans::PropertyValue> arguments{property("Overwrite", Any(true))};
        const Reference<css::frame::XModel> model(m_uno->document, UNO_QUERY_THROW);
        // The filter arguments the document was loaded with are reused, so the temporary file is
        // written in the workbook's own format.
        for (const css::beans::PropertyValue& loaded : model->getArgs())
            if (loaded.Name == "FilterName" || loaded.Name == "FilterOptions")
                arguments.push_back(loaded);
        m_uno->storable->storeToURL(ToFileUrl(temporary),
                                    Sequence<css::beans::PropertyValue>(arguments.data(),
                                                                        static_cast<sal_Int32>(arguments.size())));
    } catch (const css::uno::Exception& exception) {
        return fail(CannotSaveWorkbookText(m_path, describe(exception)));
    }
    struct stat original {};
    // Copies the old file's permission bits onto the temporary, which mkstemp creates as 0600. A
    // failing stat or chmod is ignored.
    if (::stat(m_path.c_str(), &original) == 0)
        ::chmod(temporary.c_str(), original.st_mode & 07777);
    if (const int written = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC); written >= 0) {
        // Syncs the new contents to disk before the rename points the workbook's name at them. If
        // the file cannot be opened, the sync is skipped.
        const int flushError = ::fsync(written) == 0 ? 0 : errno;
        ::close(written);
        if (flushError != 0)
            return fail(CannotSaveWorkbookText(m_path, CannotWriteFileText(temporary, flushError)));
    }
    // rename replaces the old workbook in one step; on failure the guard removes the temporary
    // file and the old workbook stays.
    if (::rename(temporary.c_str(), m_path.c_str()) != 0)
        return fail(CannotSaveWorkbookText(m_path, "sie kann nicht ersetzt werden: " + SystemErrorText(errno)));
    guard.path.clear();
    return true;
}

void OfficeSpreadsheet::closeWorkbook() noexcept {
    // Queued writes are discarded, not saved. The references are cleared even when closing throws,
    // so the engine always ends with no workbook open.
    m_sheetNames.clear();
    m_sheetMissing = false;
    m_cache->clear();
    m_protection->clear();
    m_writes.clear();
    if (m_uno->document.is()) {
        try {
            const Reference<css::util::XCloseable> closeable(m_uno->document, UNO_QUERY);
            if (closeable.is())
                closeable->close(true);
            else
                m_uno->document->dispose();
        } catch (const css::uno::Exception&) {
            // A document that refuses to close or an office that is gone: ending the office follows anyway.
        }
    }
    m_uno->numberFormats.clear();
    m_uno->sheet.clear();
    m_uno->storable.clear();
    m_uno->document.clear();
    m_uno->textFormatKey = -1;
}

void OfficeSpreadsheet::quit() {
    // The workbook is closed before the connection, while the office can still be asked to close
    // it; a later open() starts the office again.
    closeWorkbook();
    m_uno->connection.close();
}

} // namespace tallivor
