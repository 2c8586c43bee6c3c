#include "workbook/ods/OdsText.h"

#include "workbook/xlsx/XlsxDom.h"

#include <charconv>

namespace tallivor {

namespace {

// Deeper nesting than any real document has; a hostile one ends here instead of exhausting the stack.
constexpr int kMaxDepth = 64;
constexpr int kMaxSpaces = 1000;

int spaceCount(const pugi::xml_node& node) {
    const pugi::xml_attribute count = attributeByLocalName(node, "c");
    if (!count)
        return 1;
    const std::string_view text = count.value();
    int value = 1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value < 1)
        return 1;
    return value > kMaxSpaces ? kMaxSpaces : value;
}

// Paragraph content: white space in character data collapses to single spaces, as the format defines.
void appendContent(const pugi::xml_node& node, std::string& out, bool& lastWasSpace, int depth) {
    if (depth > kMaxDepth)
        return;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            for (const char* c = child.value(); *c; ++c) {
                const bool space = *c == ' ' || *c == '\t' || *c == '\n' || *c == '\r';
                if (space) {
                    if (!lastWasSpace)
                        out += ' ';
                    lastWasSpace = true;
                } else {
                    out += *c;
                    lastWasSpace = false;
                }
            }
            continue;
        }
        if (child.type() != pugi::node_element)
            continue;
        const std::string_view name = localNameOf(child);
        if (name == "s") {
            out.append(static_cast<std::size_t>(spaceCount(child)), ' ');
            lastWasSpace = false;
        } else if (name == "tab") {
            out += '\t';
            lastWasSpace = false;
        } else if (name == "line-break") {
            out += '\n';
            lastWasSpace = false;
        } else if (name != "note" && name != "annotation" && name != "ruby-text") {
            appendContent(child, out, lastWasSpace, depth + 1);
        }
    }
}

void appendLine(pugi::xml_node paragraph, std::string_view line, const std::string& prefix) {
    // Most lines have no tab, no space at either end and no double space: they are one piece of text.
    if (line.find('\t') == std::string_view::npos && line.find("  ") == std::string_view::npos &&
        !line.starts_with(' ') && !line.ends_with(' ')) {
        if (!line.empty())
            paragraph.append_child(pugi::node_pcdata).set_value(line.data(), line.size());
        return;
    }
    std::string pending;
    const auto flush = [&] {
        if (!pending.empty())
            paragraph.append_child(pugi::node_pcdata).set_value(pending.c_str());
        pending.clear();
    };
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '\t') {
            flush();
            paragraph.append_child((prefix + "tab").c_str());
            ++i;
            continue;
        }
        if (c != ' ') {
            pending += c;
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < line.size() && line[i + run] == ' ')
            ++run;
        // A single space between words stays a character; spaces at either end, and all but the first of a
        // run, would collapse, so they become a counted space element.
        const bool atEdge = i == 0 || i + run == line.size();
        std::size_t counted = run;
        if (!atEdge) {
            pending += ' ';
            --counted;
        }
        if (counted > 0) {
            flush();
            pugi::xml_node spaces = paragraph.append_child((prefix + "s").c_str());
            if (counted > 1)
                spaces.append_attribute((prefix + "c").c_str()).set_value(static_cast<unsigned>(counted));
        }
        i += run;
    }
    flush();
}

} // namespace

std::string cellDisplayText(const pugi::xml_node& cell) {
    std::string text;
    bool first = true;
    for (pugi::xml_node child = cell.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::string_view name = localNameOf(child);
        if (name != "p" && name != "h")
            continue;
        if (!first)
            text += '\n';
        first = false;
        bool lastWasSpace = false;
        appendContent(child, text, lastWasSpace, 0);
    }
    if (!first)
        return text;
    // A producer that writes no paragraph still carries the value itself.
    for (const char* attribute : {"string-value", "value", "date-value", "time-value", "boolean-value"})
        if (const pugi::xml_attribute value = attributeByLocalName(cell, attribute))
            return value.value();
    return {};
}

void appendParagraphs(pugi::xml_node cell, std::string_view text, const std::string& textPrefix) {
    const std::string paragraphName = textPrefix + "p";
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find_first_of("\r\n", start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        appendLine(cell.append_child(paragraphName.c_str()), line, textPrefix);
        if (end == std::string_view::npos)
            break;
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}

} // namespace tallivor
