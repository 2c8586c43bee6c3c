#pragma once
// The text of OpenDocument paragraphs: reading what a cell shows, and writing a text as paragraphs with the
// space, tab and line elements the format needs to keep it exact.

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace tallivor {

// The displayed text of a table cell: its paragraphs joined by line feeds; spaces, tabs and line breaks as
// written; notes and annotations left out.
std::string cellDisplayText(const pugi::xml_node& cell);

// The displayed text of a table cell given as its XML text; document is scratch space for cells whose content
// needs a parser.
std::string cellDisplayText(std::string_view cellXml, pugi::xml_document& document);

// Appends text as the XML of a cell's paragraphs (one per line), with runs of spaces and tabs as elements of the
// text namespace whose qualified prefix is textPrefix ("text:"); characters XML cannot hold are left out (control
// characters) or become U+FFFD (bytes that are not UTF-8).
void appendParagraphs(std::string& out, std::string_view text, std::string_view textPrefix);

} // namespace tallivor
