#pragma once
// Spreadsheet documents built from inline XML for the .ods engine tests.

#include "XlsxTestSupport.h"

#include <string>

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

} // namespace tallivor::test
