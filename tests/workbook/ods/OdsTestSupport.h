#pragma once
// Spreadsheet documents built from inline XML for the .ods engine tests.

#include "XlsxTestSupport.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tallivor::test {

// A content part whose spreadsheet body holds these tables.
inline std::string odsContent(const std::string& tables) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.3\">"
           "<office:body><office:spreadsheet>" + tables + "</office:spreadsheet></office:body>"
           "</office:document-content>";
}

// A settings part naming the active table.
inline std::string odsSettings(const std::string& activeTable) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document-settings xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\"><office:settings>"
           "<config:config-item-set config:name=\"ooo:view-settings\"><config:config-item-map-indexed "
           "config:name=\"Views\"><config:config-item-map-entry><config:config-item config:name=\"ActiveTable\" "
           "config:type=\"string\">" + activeTable + "</config:config-item></config:config-item-map-entry>"
           "</config:config-item-map-indexed></config:config-item-set></office:settings></office:document-settings>";
}

// Writes a document with this content part (and settings part, when not empty).
inline void writeOds(const std::string& path, const std::string& content, const std::string& settings = {}) {
    std::map<std::string, std::string> entries = {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                                  {"content.xml", content}};
    if (!settings.empty())
        entries["settings.xml"] = settings;
    writeZip(path, entries);
}

// A table of tricky row shapes, the cells written into it and what every cell shows afterwards.
struct RowShapes {
    struct Write {
        long long row;
        int column;
        std::string text;
        std::string shown = text; // what the cell shows afterwards
    };
    std::string table;                                        // a table:table element named "Formen"
    std::vector<Write> writes;                                // in the order made
    std::map<std::pair<long long, int>, std::string> before; // the cells showing text before the writes
    long long lastRow = 0;                                    // the last row with text afterwards
    int lastColumn = 0;                                       // no cell beyond shows text

    // What the cell shows after the writes.
    std::string expected(long long row, int column) const {
        std::string text;
        for (const Write& write : writes)
            if (write.row == row && write.column == column)
                text = write.shown;
        if (!text.empty())
            return text;
        const auto found = before.find({row, column});
        return found == before.end() ? std::string() : found->second;
    }
};

inline RowShapes rowShapes() {
    RowShapes shapes;
    shapes.table =
        "<table:table table:name=\"Formen\"><table:table-column table:number-columns-repeated=\"10\"/>"
        // 1: a styled number, a run of four, a last cell; written in the run twice and beyond the row's end.
        "<table:table-row table:style-name='ro1'><table:table-cell table:style-name=\"ce1\" office:value-type="
        "\"float\" office:value=\"1\"><text:p>1</text:p></table:table-cell><table:table-cell "
        "table:number-columns-repeated=\"4\" office:value-type=\"string\"><text:p>r</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"string\"><text:p>E</text:p></table:table-cell></table:table-row>"
        // 2-5: one row four times; only the second one is written, out of order and one cell twice.
        "<table:table-row table:number-rows-repeated=\"4\"><table:table-cell table:number-columns-repeated=\"2\" "
        "office:value-type=\"string\"><text:p>w</text:p></table:table-cell></table:table-row>"
        // 6: a merged cell, the cell it covers and an empty one.
        "<table:table-row><table:table-cell table:number-columns-spanned=\"2\" table:number-rows-spanned=\"1\" "
        "office:value-type=\"string\"><text:p>verbunden</text:p></table:table-cell><table:covered-table-cell/>"
        "<table:table-cell/></table:table-row>"
        // 7: a row without cells.
        "<table:table-row table:style-name=\"ro1\"/>"
        // 8: a run of cells with a comment and single-quoted attributes, and an XML comment.
        "<table:table-row><table:table-cell table:number-columns-repeated='3' office:value-type='string' "
        "office:string-value='\"q\"'><text:p>\"q\"</text:p><office:annotation><text:p>Notiz</text:p>"
        "</office:annotation></table:table-cell><!-- Kommentar --><table:table-cell/></table:table-row>"
        // 9: a repeat count of one written out, and a run of two empty cells.
        "<table:table-row><table:table-cell table:number-columns-repeated=\"1\"/><table:table-cell "
        "table:number-columns-repeated=\"2\"/></table:table-row>"
        // 10 to the end: empty rows.
        "<table:table-row table:number-rows-repeated=\"1048567\"><table:table-cell "
        "table:number-columns-repeated=\"1024\"/></table:table-row></table:table>";
    shapes.writes = {
        {1, 1, "eins"},       {1, 3, "mitte"},     {1, 5, "rand"},     {1, 9, "weit"},
        {3, 2, "zwei"},       {3, 1, "Eins"},      {3, 2, "ZWEI"},     {6, 3, "neben"},
        {6, 2, "bedeckt"},    {7, 2, "leer"},      {8, 2, "B7 & <x>\t  y "}, {8, 4, "  vier"},
        {9, 3, "Zeile\nzwei"}, {20, 1, "tief"},
        // characters XML cannot hold
        {9, 5, "Steuer\x0Bzeichen", "Steuerzeichen"}, {9, 6, "a\xFF" "b\xEF\xBF\xBF", "a\uFFFD" "b\uFFFD"},
    };
    shapes.before = {{{1, 1}, "1"}, {{1, 2}, "r"}, {{1, 3}, "r"}, {{1, 4}, "r"}, {{1, 5}, "r"},
                     {{1, 6}, "E"}, {{2, 1}, "w"}, {{2, 2}, "w"}, {{3, 1}, "w"}, {{3, 2}, "w"},
                     {{4, 1}, "w"}, {{4, 2}, "w"}, {{5, 1}, "w"}, {{5, 2}, "w"}, {{6, 1}, "verbunden"},
                     {{8, 1}, "\"q\""}, {{8, 2}, "\"q\""}, {{8, 3}, "\"q\""}};
    shapes.lastRow = 20;
    shapes.lastColumn = 10;
    return shapes;
}

} // namespace tallivor::test
