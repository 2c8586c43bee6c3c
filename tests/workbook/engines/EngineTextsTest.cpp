// The engines' German texts: system, ZIP and XML codes in German, unknown codes with their number, and a
// failed open through the embedded engine that reads as one German line without the libraries' English.
#include "XlsxTestSupport.h"

#include "workbook/engines/SpreadsheetEngines.h"
#include "workbook/spreadsheet/EngineTexts.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace tallivor {
namespace {

// Each case holds a result computed when the array is built and the exact German it must equal.
// Codes with no German text keep their number behind a fixed German word: SystemErrorText(100000)
// gives "Systemfehler 100000" and ZipErrorText(4711) gives "ZIP-Fehler 4711". ZipErrorText renders
// its second argument as a system text only for ZIP_ER_READ, where EIO adds ":
// Ein-/Ausgabefehler"; with ZIP_ER_ZLIB the 2 adds nothing.
TEST(EngineTexts, CodesBecomeGermanAndUnknownCodesKeepTheirNumber) {
    const struct {
        const char* name;
        std::string text;
        const char* expected;
    } cases[] = {
        {"missing file", SystemErrorText(ENOENT), "Datei oder Ordner nicht gefunden"},
        {"no permission", SystemErrorText(EACCES), "Zugriff verweigert"},
        {"disk full", SystemErrorText(ENOSPC), "kein Platz mehr auf dem Datentr\u00E4ger"},
        {"read-only file system", SystemErrorText(EROFS), "Dateisystem nur lesbar"},
        {"unknown system error", SystemErrorText(100000), "Systemfehler 100000"},
        {"not a zip", ZipErrorText(ZIP_ER_NOZIP), "keine ZIP-Datei"},
        {"damaged zip", ZipErrorText(ZIP_ER_INCONS), "das ZIP-Archiv ist besch\u00E4digt"},
        {"zip read error with its system error", ZipErrorText(ZIP_ER_READ, EIO), "Lesefehler: Ein-/Ausgabefehler"},
        {"zlib code is no errno", ZipErrorText(ZIP_ER_ZLIB, 2), "Fehler beim Entpacken"},
        {"unknown zip code", ZipErrorText(4711), "ZIP-Fehler 4711"},
        {"xml end tag", XmlStatusText(pugi::status_end_element_mismatch), "End-Tag passt nicht zum Start-Tag"},
        {"unknown xml status", XmlStatusText(99), "XML-Fehler 99"},
        {"malformed xml", MalformedXmlText(pugi::status_bad_attribute, 17), "fehlerhaftes XML (fehlerhaftes Attribut) bei Byte 17"},
        {"temporary file", CannotCreateTemporaryFileText("/ordner", EACCES),
         "im Ordner /ordner kann keine tempor\u00E4re Datei angelegt werden: Zugriff verweigert"},
    };
    for (const auto& c : cases) {
        // All cases share one EXPECT, so the trace names the case that failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(EngineTexts, FailedOpenIsOneGermanLineWithoutTheLibrariesEnglish) {
    test::ScratchFolder folder;
    const std::string textAsWorkbook = folder.file("liste.xlsx");
    // The temporary stream writes and closes at the end of the statement, so the file is complete
    // before the first open reads it; being plain text, it is no ZIP archive.
    std::ofstream(textAsWorkbook, std::ios::binary) << "Name;Vorname\nM\u00FCller;Hans\n";
    const struct {
        const char* name;
        std::string path;
        const char* german;
    } cases[] = {
        {"missing .xlsx", folder.file("fehlt.xlsx"), "Datei oder Ordner nicht gefunden"},
        {"missing .ods", folder.file("fehlt.ods"), "Datei oder Ordner nicht gefunden"},
        {"missing .csv", folder.file("fehlt.csv"), "Datei oder Ordner nicht gefunden"},
        {"text file named .xlsx", textAsWorkbook, "keine ZIP-Datei"},
    };
    zip_error_t notZip;
    zip_error_init_with_code(&notZip, ZIP_ER_NOZIP);
    // The test fetches libzip's own English text for this code at run time, so the check below
    // does not depend on its wording. The text is copied into a std::string before zip_error_fini
    // frees the error's buffer.
    const std::string englishNotZip = zip_error_strerror(&notZip);
    zip_error_fini(&notZip);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new engine, so no message from an earlier failed open is left over.
        const auto sheet = CreateAutomationObject(SpreadsheetEngine::Embedded);
        ASSERT_NE(sheet, nullptr);
        EXPECT_FALSE(sheet->open(c.path, true));
        const std::string& message = sheet->errorMessage();
        // Exact equality: the prefix, the path and one German reason, with nothing appended.
        EXPECT_EQ(message, "Die Arbeitsmappe " + c.path + " kann nicht ge\u00F6ffnet werden: " + c.german);
        // std::strerror(ENOENT) is the C library's text for a missing file; neither it nor
        // libzip's text may appear beside the German.
        EXPECT_EQ(message.find(std::strerror(ENOENT)), std::string::npos);
        EXPECT_EQ(message.find(englishNotZip), std::string::npos);
    }
}

} // namespace
} // namespace tallivor
