#pragma once
// The German texts of the spreadsheet engines' messages: the library and system details inside them (system
// error numbers, libzip error codes, XML reader states) and the sentences the engines share. Qt-free.

#include <string>
#include <vector>

namespace tallivor {

// The German text of a system error number (errno); an unknown number gives "Systemfehler N".
std::string SystemErrorText(int errorNumber);

// The German text of a libzip error code (ZIP_ER_*); with a system error number (libzip's system part),
// its German text follows after a colon. An unknown code gives "ZIP-Fehler N".
std::string ZipErrorText(int zipErrorCode, int systemErrorNumber = 0);

// The German text of an XML reader state (pugi::xml_parse_status); an unknown state gives "XML-Fehler N".
std::string XmlStatusText(int status);

// "fehlerhaftes XML (reason) bei Byte offset".
std::string MalformedXmlText(int status, long long offset);

// "Die Arbeitsmappe path kann nicht geöffnet werden: reason".
std::string CannotOpenWorkbookText(const std::string& path, const std::string& reason);

// "Die Arbeitsmappe path hat kein Tabellenblatt „sheet“ (ihre Blätter: „A“, „B“)".
std::string MissingSheetText(const std::string& path, const std::string& sheet, const std::vector<std::string>& names);

// "Die Arbeitsmappe path kann nicht gespeichert werden: reason".
std::string CannotSaveWorkbookText(const std::string& path, const std::string& reason);

// "im Ordner folder kann keine temporäre Datei angelegt werden: <system error>".
std::string CannotCreateTemporaryFileText(const std::string& folder, int errorNumber);

// "path kann nicht auf den Datenträger geschrieben werden: <system error>".
std::string CannotWriteFileText(const std::string& path, int errorNumber);

// "path kann nicht ersetzt werden: <system error>".
std::string CannotReplaceFileText(const std::string& path, int errorNumber);

// "keine Arbeitsmappe geöffnet".
std::string NoWorkbookOpenText();

// What is done with a cell.
enum class CellAction { Read, Write };

// "Lesen nicht möglich: keine Arbeitsmappe geöffnet" (or "Schreiben …").
std::string NoWorkbookForText(CellAction action);

// "Zeile row, Spalte column von path kann nicht gelesen werden: außerhalb des Tabellenblatts" (or "geschrieben").
std::string CellOutsideSheetText(CellAction action, long long row, int column, const std::string& path);

// "Zelle cell von path kann nicht geschrieben werden: reason".
std::string CannotWriteCellText(const std::string& cell, const std::string& path, const std::string& reason);

// "die Arbeitsmappe ist schreibgeschützt geöffnet".
std::string OpenedReadOnlyText();

} // namespace tallivor
