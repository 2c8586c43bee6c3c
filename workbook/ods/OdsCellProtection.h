#pragma once
// Which cells of a protected table of an OpenDocument spreadsheet are locked. A cell's style decides through its
// cell protection, inherited from parent styles and the default cell style; where none of them says anything the
// cell is locked, as the spreadsheet applications have it.

#include <pugixml.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tallivor {

// The cell styles of a document, as far as protection goes.
class OdsCellProtection {
public:
    // Takes the cell styles of an office:automatic-styles element (content.xml); the styles cells name first.
    void addAutomaticStyles(const pugi::xml_node& styles);

    // Takes the common cell styles and the default cell style below root (styles.xml).
    void addCommonStyles(const pugi::xml_node& root);

    // True when a cell of the named style is locked in a protected table; an empty name is the default style.
    bool isLocked(std::string_view styleName) const;

private:
    struct Style {
        std::string parent;
        std::optional<bool> locked; // empty when the style says nothing
    };
    using Styles = std::map<std::string, Style, std::less<>>;

    static void addStyles(const pugi::xml_node& root, Styles& styles, std::optional<bool>* defaultLocked);

    Styles m_automatic;
    Styles m_common;
    std::optional<bool> m_defaultLocked;
};

} // namespace tallivor
