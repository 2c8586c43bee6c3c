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

// Appends text as the XML of a cell's paragraphs (one per line), with runs of spaces and tabs as elements of the
// text namespace whose qualified prefix is textPrefix ("text:").
void appendParagraphs(std::string& out, std::string_view text, std::string_view textPrefix);

} // namespace tallivor
