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

// Appends text to an empty cell as paragraphs (one per line), with runs of spaces, tabs and line breaks as
// elements of the text namespace whose qualified prefix is textPrefix ("text:").
void appendParagraphs(pugi::xml_node cell, std::string_view text, const std::string& textPrefix);

} // namespace tallivor
