#include "tools/tallivor-names/NamesCommandLine.h"

#include "names/FirstNameDatabase.h"
#include "names/NameAnalysis.h"
#include "names/SalutationLine.h"
#include "names/Utf8.h"

#include <istream>
#include <ostream>

namespace tallivor {

namespace {

constexpr const char* usage =
    "usage: tallivor-names [--first-names] [--] [NAME...]\n"
    "\n"
    "Analyses each NAME, or each line of standard input (UTF-8) when no NAME is given, and prints one\n"
    "tab-separated line per name:\n"
    "  gender, address phrase, first names, last name, titles, salutation words, suffixes,\n"
    "  letter salutation line\n"
    "With --first-names the input holds first names only and each line is:\n"
    "  gender, address phrase, the input unchanged, letter salutation line\n"
    "\n"
    "  --first-names  the names are first names only\n"
    "  --help         show this text\n";

class NamePrinter {
public:
    NamePrinter(const FirstNameDatabase& database, bool firstNamesOnly, std::ostream& out, std::ostream& err)
        : m_database(database), m_firstNamesOnly(firstNamesOnly), m_out(out), m_err(err)
    {
    }

    // Analyses one name; `where` names its origin for messages ("line 3", "argument 2").
    void print(const std::string& name, const std::string& where)
    {
        bool valid = false;
        const std::u16string text = Utf8ToUtf16(name, &valid);
        if (!valid) {
            m_err << "tallivor-names: " << where << " skipped: not valid UTF-8\n";
            m_failed = true;
            return;
        }
        std::u16string line;
        if (m_firstNamesOnly) {
            const std::u16string result = AnalyseFirstNames(text, m_database);
            const std::u16string_view gender = std::u16string_view(result).substr(0, result.find(u'\n'));
            line = join({gender, AddressForGender(gender, m_texts.phrases), text,
                         FirstNamesSalutationLine(gender, text, m_texts)});
        } else {
            const NameRecord record = SplitFullName(text, m_database);
            line = join({record.Gender, AddressForGender(record.Gender, m_texts.phrases), record.First, record.Last,
                         record.Title, record.Praefix, record.Suffix, SalutationLine(record, m_texts, text)});
        }
        m_out << Utf16ToUtf8(line) << '\n';
    }

    bool failed() const { return m_failed; }

private:
    static std::u16string join(std::initializer_list<std::u16string_view> fields)
    {
        std::u16string line;
        bool first = true;
        for (const std::u16string_view field : fields) {
            if (!first) {
                line += u'\t';
            }
            // Tabs and line breaks inside a field would break the seven-field line.
            for (const char16_t unit : field) {
                const bool breaksLine = unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u'\v' ||
                                        unit == u'\f' || unit == u'\u0085' || unit == u'\u2028' ||
                                        unit == u'\u2029';
                line += breaksLine ? u' ' : unit;
            }
            first = false;
        }
        return line;
    }

    const FirstNameDatabase& m_database;
    const bool m_firstNamesOnly;
    const SalutationTexts m_texts;
    std::ostream& m_out;
    std::ostream& m_err;
    bool m_failed = false;
};

} // namespace

int RunNamesCommandLine(const std::vector<std::string>& arguments, const FirstNameDatabase& database,
                        std::istream& in, std::ostream& out, std::ostream& err)
{
    bool firstNamesOnly = false;
    std::vector<std::size_t> names;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--help") {
            out << usage;
            return 0;
        } else if (!optionsEnded && argument == "--first-names") {
            firstNamesOnly = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-' && argument[1] == '-') {
            err << "tallivor-names: unknown option " << argument << "\n" << usage;
            return 2;
        } else {
            names.push_back(i);
        }
    }

    NamePrinter printer(database, firstNamesOnly, out, err);
    if (!names.empty()) {
        for (const std::size_t i : names) {
            printer.print(arguments[i], "argument " + std::to_string(i + 1));
        }
    } else {
        std::string line;
        for (std::size_t number = 1; std::getline(in, line); ++number) {
            // Lines written on Windows end with CR LF; the CR is no part of the name.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            printer.print(line, "line " + std::to_string(number));
        }
    }
    out.flush();
    return printer.failed() ? 1 : 0;
}

} // namespace tallivor
