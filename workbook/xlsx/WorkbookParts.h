#pragma once
// The structure of a workbook package: where the workbook part, its sheets, the shared strings and the styles
// live, found through the package relationships.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tallivor {

class ZipPackage;

// The parts of a workbook package that the engine reads.
struct WorkbookParts {
    std::string workbookPath;       // e.g. "xl/workbook.xml"
    std::vector<std::string> sheetNames; // every sheet's name as its tab shows it, in tab order
    // The sheet read and written: the one chosen by name, or the active one.
    std::string sheetName;
    std::string sheetPath;          // e.g. "xl/worksheets/sheet2.xml"
    bool sheetIsWorksheet = true;   // false for a chart sheet or dialog sheet: no cells
    bool sheetMissing = false;      // load failed because no sheet has the chosen name
    std::string sharedStringsPath;  // empty when the workbook has none
    std::string stylesPath;         // empty when the workbook has none
    std::string calcChainPath;      // the calculation order of formula cells; empty when there is none
    bool date1904 = false;          // serial dates count from 1904
    bool modifyPassword = false;    // the workbook asks for a password before it may be changed

    // Finds the parts in an open package, reading at most maxPartBytes of each, with the sheet named chosenSheet
    // (empty: the active sheet); false with a message.
    bool load(const ZipPackage& package, std::uint64_t maxPartBytes, const std::string& chosenSheet,
              std::string& error);
};

// Adds a styles part to a workbook that has none: the part itself, its relationship from the workbook and its
// content type go into `entries` (the changed package entries); false with a message on failure.
bool addStylesPart(const ZipPackage& package, const WorkbookParts& parts, std::uint64_t maxPartBytes,
                   std::string stylesXml, std::map<std::string, std::string>& entries, std::string& error);

// Drops the calculation chain, which must not name a cell whose formula was overwritten (the application
// rebuilds it): its entry goes into `removed`, the workbook's relationships and the content types without it
// into `entries`. Does nothing for a workbook without one.
bool removeCalculationChain(const ZipPackage& package, const WorkbookParts& parts, std::uint64_t maxPartBytes,
                            std::map<std::string, std::string>& entries, std::set<std::string>& removed,
                            std::string& error);

// Resolves a relationship target against the folder of the part that holds the relationship.
std::string resolvePartName(const std::string& sourcePart, const std::string& target);

// The relationships part that belongs to a part ("xl/workbook.xml" -> "xl/_rels/workbook.xml.rels").
std::string relationshipsPartOf(const std::string& part);

} // namespace tallivor
