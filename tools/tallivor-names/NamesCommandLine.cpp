#include "tools/tallivor-names/NamesCommandLine.h"
#include "tools/tallivor-names/OutputBlock.h"

#include "names/FirstNameDatabase.h"
#include "names/NameAnalysis.h"
#include "names/NameColumns.h"
#include "names/OwnFirstNames.h"
#include "names/RecipientLine.h"
#include "names/SalutationLine.h"
#include "names/Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace tallivor {

namespace {

constexpr const char* usage =
    "usage: tallivor-names [--first-names | --columns LIST] [--own-names FILE] [--explain] [--] [NAME...]\n"
    "\n"
    "Analyses each NAME, or each line of standard input (UTF-8) when no NAME is given, and prints one\n"
    "tab-separated line per name:\n"
    "  gender, address phrase, first names, last name, titles, salutation words, suffixes,\n"
    "  letter salutation line, recipient line (the name line of the address block)\n"
    "With --first-names the input holds first names only and each line is:\n"
    "  gender, address phrase, the input unchanged, letter salutation line, recipient line\n"
    "With --columns every input line holds the parts of one name in tab-separated fields, in the order\n"
    "LIST names them (a comma-separated choice of salutation, title, first, last; first or last must be\n"
    "among them), and each output line has the nine fields of a full name. A line with another number of\n"
    "fields gets a line of empty fields and a message; the exit code is then 1.\n"
    "\n"
    "  --first-names   the names are first names only\n"
    "  --columns LIST  the names stand in separate fields, e.g. --columns salutation,title,first,last\n"
    "  --own-names FILE  first names of FILE (one a line: name, tab, M, F or ?; # starts a comment) come\n"
    "                  before the embedded table; a broken line stops before any name is analysed (exit 1)\n"
    "  --explain       adds a last field naming where the gender came from: Anredewort, eigene Liste,\n"
    "                  Vornamentabelle, Herkunft des Nachnamens or keine Angabe\n"
    "  --help          show this text\n";

// Where a gender came from, as --explain names it.
std::u16string_view sourceName(GenderSource source)
{
    switch (source) {
    case GenderSource::SalutationWord:
        return u"Anredewort";
    case GenderSource::OwnList:
        return u"eigene Liste";
    case GenderSource::Table:
        return u"Vornamentabelle";
    case GenderSource::LastNameCulture:
        return u"Herkunft des Nachnamens";
    case GenderSource::None:
        break;
    }
    return u"keine Angabe";
}

// How the input holds the names.
enum class InputForm { FullNames, FirstNames, Columns };

// The cell of NameCells that a field of a --columns line fills.
using CellOf = std::u16string_view NameCells::*;

// Reads a --columns list; empty on a word that is no part, a part named twice, or neither first nor last.
std::vector<CellOf> parseColumns(std::string_view list)
{
    static constexpr std::array<std::pair<std::string_view, CellOf>, 4> parts = {{
        {"salutation", &NameCells::salutation},
        {"title", &NameCells::title},
        {"first", &NameCells::first},
        {"last", &NameCells::last},
    }};
    std::vector<CellOf> order;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view word = list.substr(0, comma);
        const auto part = std::find_if(parts.begin(), parts.end(), [word](const auto& p) { return p.first == word; });
        if (part == parts.end() || std::find(order.begin(), order.end(), part->second) != order.end()) {
            return {};
        }
        order.push_back(part->second);
        if (comma == std::string_view::npos) {
            break;
        }
        list.remove_prefix(comma + 1);
    }
    const bool named = std::find(order.begin(), order.end(), &NameCells::first) != order.end() ||
                       std::find(order.begin(), order.end(), &NameCells::last) != order.end();
    return named ? order : std::vector<CellOf>{};
}

class NamePrinter {
public:
    NamePrinter(const FirstNameDatabase& database, InputForm form, std::vector<CellOf> columns, bool explain,
                std::ostream& out, std::ostream& err)
        : m_database(database), m_form(form), m_columns(std::move(columns)), m_explain(explain), m_out(out), m_err(err)
    {
    }

    // Prints the line of one name; `where()` names its origin for messages ("line 3", "argument 2"). A name
    // that is not UTF-8 still gets its line, with every field empty, so that output lines match input lines.
    template <typename Where>
    void print(std::string_view name, const Where& where)
    {
        if (Utf8ToUtf16Into(name, m_text)) {
            // A NUL ends no name: it separates words like a space. A NUL byte is a unit of its own in UTF-8, so it
            // is replaced after decoding, where the text is the printer's own.
            if (name.find('\0') != std::string_view::npos) {
                std::replace(m_text.begin(), m_text.end(), u'\0', u' ');
            }
            if (!appendLine(m_text)) {
                m_err << "tallivor-names: " << where() << ": " << fieldCount(m_text) << " fields instead of "
                      << m_columns.size() << "; its fields are left empty\n";
                m_failed = true;
                m_buffer.append(emptyLineTabs(), '\t');
            }
        } else {
            m_err << "tallivor-names: " << where() << ": not valid UTF-8; its fields are left empty\n";
            m_failed = true;
            m_buffer.append(emptyLineTabs(), '\t');
        }
        m_buffer.append(1, '\n');
        if (m_buffer.size() >= flushBytes) {
            flush();
        }
    }

    // Writes what is buffered.
    void flush()
    {
        m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
        m_buffer.truncate(0);
    }

    bool failed() const { return m_failed; }

private:
    // Output is collected and written in blocks of about this size, not line by line.
    static constexpr std::size_t flushBytes = 1 << 16;

    // Appends the tab-separated fields of one name to the buffer, without its line feed; false, with nothing
    // appended, for a line of --columns whose number of fields differs from the list's.
    bool appendLine(const std::u16string& text)
    {
        switch (m_form) {
        case InputForm::FirstNames: {
            GenderSource source = GenderSource::None;
            const std::u16string result = AnalyseFirstNames(text, m_database, {}, &source);
            const std::u16string_view gender = std::u16string_view(result).substr(0, result.find(u'\n'));
            const std::u16string salutation = FirstNamesSalutationLine(gender, text, m_texts);
            const std::u16string recipient = FirstNamesRecipientLine(gender, text, m_words);
            if (m_explain) {
                appendFields({gender, AddressForGender(gender, m_texts.phrases), text, salutation, recipient,
                              sourceName(source)});
            } else {
                appendFields({gender, AddressForGender(gender, m_texts.phrases), text, salutation, recipient});
            }
            return true;
        }
        case InputForm::FullNames:
            SplitFullNameInto(text, m_database, m_values, m_record);
            appendRecord(text);
            return true;
        case InputForm::Columns:
            break;
        }
        if (fieldCount(text) != m_columns.size()) {
            return false;
        }
        NameCells cells;
        std::u16string_view rest = text;
        for (const CellOf cell : m_columns) {
            const std::size_t tab = rest.find(u'\t');
            cells.*cell = rest.substr(0, tab);
            rest.remove_prefix(tab == std::u16string_view::npos ? rest.size() : tab + 1);
        }
        appendColumns(cells);
        return true;
    }

    void appendColumns(const NameCells& cells)
    {
        SplitNameColumnsInto(cells, m_database, m_values, m_record);
        appendRecord({});
    }

    // The nine fields of an analysed record; cellText as for SalutationLine.
    void appendRecord(std::u16string_view cellText)
    {
        SalutationLineInto(m_line, m_record, m_texts, cellText);
        RecipientLineInto(m_recipient, m_record, m_words);
        if (m_explain) {
            appendFields({m_record.Gender, AddressForGender(m_record.Gender, m_texts.phrases), m_record.First,
                          m_record.Last, m_record.Title, m_record.Praefix, m_record.Suffix, m_line, m_recipient,
                          sourceName(m_record.Source)});
            return;
        }
        appendFields({m_record.Gender, AddressForGender(m_record.Gender, m_texts.phrases), m_record.First,
                      m_record.Last, m_record.Title, m_record.Praefix, m_record.Suffix, m_line, m_recipient});
    }

    static std::size_t fieldCount(std::u16string_view text)
    {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\t')) + 1;
    }

    // The number of tabs in a line: a name that could not be read gets as many fields as any other line.
    std::size_t emptyLineTabs()
    {
        if (!m_emptyLineTabs) {
            const std::size_t start = m_buffer.size();
            if (m_form == InputForm::Columns) {
                appendColumns({});
            } else {
                appendLine(u"");
            }
            m_emptyLineTabs = static_cast<std::size_t>(
                std::count(m_buffer.data() + start, m_buffer.data() + m_buffer.size(), '\t'));
            m_buffer.truncate(start);
        }
        return *m_emptyLineTabs;
    }

    static bool breaksLine(char16_t unit)
    {
        // Tab, line feed, vertical tab, form feed and carriage return are 9 to 13.
        if (unit < u'\u0085') {
            return unit >= u'\t' && unit <= u'\r';
        }
        return unit == u'\u0085' || unit == u'\u2028' || unit == u'\u2029';
    }

#if defined(__SSE2__)
    // Whether all units of `units` whose bits are set in `lanes` (two per unit) are printable ASCII.
    static bool printableUnits(__m128i units, int lanes)
    {
        // Signed compares: units from 0x8000 up count as negative and fail the first one.
        const __m128i ok = _mm_and_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(0x1F)),
                                         _mm_cmplt_epi16(units, _mm_set1_epi16(0x7F)));
        return (_mm_movemask_epi8(ok) & lanes) == lanes;
    }

    // Writes a field of at least four units that is printable ASCII throughout, one byte per unit, and returns
    // true; returns false for any other field (the bytes written then count for nothing). The last piece is
    // read overlapping the one before it, so a field needs no unit-by-unit tail.
    static bool writeAsciiField(std::u16string_view field, char* out)
    {
        const std::size_t n = field.size();
        const char16_t* units = field.data();
        if (n < 8) {
            const __m128i head = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(units));
            const __m128i tail = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(units + n - 4));
            if (!printableUnits(head, 0xFF) || !printableUnits(tail, 0xFF)) {
                return false;
            }
            const int headBytes = _mm_cvtsi128_si32(_mm_packus_epi16(head, head));
            const int tailBytes = _mm_cvtsi128_si32(_mm_packus_epi16(tail, tail));
            std::memcpy(out, &headBytes, 4);
            std::memcpy(out + n - 4, &tailBytes, 4);
            return true;
        }
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            const __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
            if (!printableUnits(piece, 0xFFFF)) {
                return false;
            }
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(piece, piece));
        }
        if (i < n) {
            const __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + n - 8));
            if (!printableUnits(piece, 0xFFFF)) {
                return false;
            }
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + n - 8), _mm_packus_epi16(piece, piece));
        }
        return true;
    }
#endif

    // Writes a field as UTF-8 at `out` and returns the end. Tabs and line breaks inside a field would break the
    // line of fields: they become spaces.
    static char* encodeField(std::u16string_view field, char* out)
    {
        const std::size_t n = field.size();
#if defined(__SSE2__)
        // Most fields are plain ASCII: written in a few steps, without looking at each unit.
        if (n >= 4 && writeAsciiField(field, out)) {
            return out + n;
        }
#endif
        std::size_t i = 0;
        while (i < n) {
#if defined(__SSE2__)
            // Eight printable ASCII units at a time, narrowed to bytes in one step: most fields are plain ASCII.
            if (i + 8 <= n) {
                const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(field.data() + i));
                // Signed compares: units from 0x8000 up count as negative and fail the first one.
                const __m128i ok = _mm_and_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(0x1F)),
                                                 _mm_cmplt_epi16(units, _mm_set1_epi16(0x7F)));
                if (_mm_movemask_epi8(ok) == 0xFFFF) {
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
                    out += 8;
                    i += 8;
                    continue;
                }
            }
#endif
            // Four printable ASCII units at a time are copied without a check of their own.
            if (i + 4 <= n && printable(field[i]) && printable(field[i + 1]) && printable(field[i + 2]) &&
                printable(field[i + 3])) {
                out[0] = static_cast<char>(field[i]);
                out[1] = static_cast<char>(field[i + 1]);
                out[2] = static_cast<char>(field[i + 2]);
                out[3] = static_cast<char>(field[i + 3]);
                out += 4;
                i += 4;
                continue;
            }
            if (breaksLine(field[i])) {
                *out++ = ' ';
                ++i;
                continue;
            }
            // Letters such as umlauts are one unit of two or three bytes: encoded here, without a call.
            const char16_t unit = field[i];
            if (unit < 0x80) {
                *out++ = static_cast<char>(unit);
                ++i;
                continue;
            }
            if (unit < 0x800) {
                out[0] = static_cast<char>(0xC0 | (unit >> 6));
                out[1] = static_cast<char>(0x80 | (unit & 0x3F));
                out += 2;
                ++i;
                continue;
            }
            if (unit < 0xD800 || unit > 0xDFFF) {
                out[0] = static_cast<char>(0xE0 | (unit >> 12));
                out[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
                out[2] = static_cast<char>(0x80 | (unit & 0x3F));
                out += 3;
                ++i;
                continue;
            }
            // A pair of units, or a lone one, for the encoder.
            const bool pair = field[i] >= 0xD800 && field[i] <= 0xDBFF && i + 1 < n && field[i + 1] >= 0xDC00 &&
                              field[i + 1] <= 0xDFFF;
            const std::size_t units = pair ? 2 : 1;
            out = EncodeUtf8(field.substr(i, units), out);
            i += units;
        }
        return out;
    }

    static bool printable(char16_t unit) { return unit >= u' ' && unit < 0x7F; }

    // Appends the fields, tab-separated, as UTF-8: encoded straight into the block, no text of their own.
    void appendFields(std::initializer_list<std::u16string_view> fields)
    {
        std::size_t units = fields.size();
        for (const std::u16string_view field : fields) {
            units += field.size();
        }
        char* end = m_buffer.room(3 * units);
        bool first = true;
        for (const std::u16string_view field : fields) {
            if (!first) {
                *end++ = '\t';
            }
            first = false;
            end = encodeField(field, end);
        }
        m_buffer.commit(end);
    }

    const FirstNameDatabase& m_database;
    const InputForm m_form;
    const std::vector<CellOf> m_columns; // --columns: the cell each field fills
    const bool m_explain;                // --explain: a last field with the gender's source
    const SalutationTexts m_texts;
    const RecipientWords m_words;
    const GenderValues m_values;
    std::ostream& m_out;
    std::ostream& m_err;
    OutputBlock m_buffer;
    std::u16string m_text; // the name being analysed, reused from line to line
    NameRecord m_record;   // its parts, reused likewise
    std::u16string m_line; // its salutation line, reused likewise
    std::u16string m_recipient; // its recipient line, reused likewise
    std::optional<std::size_t> m_emptyLineTabs;
    bool m_failed = false;
};

// Calls `onLine` with every line of `in` (without its LF, and without the CR of a CR LF; a view valid during the
// call) and its number.
// Reads in large blocks: a stream call per line costs more than the analysis of a short name.
template <typename OnLine>
void forEachLine(std::istream& in, const OnLine& onLine)
{
    std::vector<char> block(1 << 16);
    std::string pending;
    std::size_t number = 0;
    const auto emit = [&](std::string_view text) {
        // Lines written on Windows end with CR LF; the CR is no part of the name.
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        onLine(text, ++number);
    };
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) {
            break;
        }
        std::string_view chunk(block.data(), got);
        for (std::size_t end = chunk.find('\n'); end != std::string_view::npos; end = chunk.find('\n')) {
            if (pending.empty()) {
                emit(chunk.substr(0, end));
            } else {
                pending.append(chunk.substr(0, end));
                emit(pending);
                pending.clear();
            }
            chunk.remove_prefix(end + 1);
        }
        pending.append(chunk);
    }
    // A last line without its LF is a line all the same.
    if (!pending.empty()) {
        emit(pending);
    }
}

} // namespace

int RunNamesCommandLine(const std::vector<std::string>& arguments, FirstNameDatabase& database,
                        std::istream& in, std::ostream& out, std::ostream& err)
{
    InputForm form = InputForm::FullNames;
    std::vector<CellOf> columns;
    std::vector<std::size_t> names;
    std::optional<std::string> ownNames;
    bool explain = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--help") {
            out << usage;
            return 0;
        } else if (!optionsEnded && (argument == "--first-names" || argument == "--columns") &&
                   form != InputForm::FullNames) {
            err << "tallivor-names: --first-names and --columns exclude each other\n" << usage;
            return 2;
        } else if (!optionsEnded && argument == "--first-names") {
            form = InputForm::FirstNames;
        } else if (!optionsEnded && argument == "--columns") {
            if (i + 1 == arguments.size() || (columns = parseColumns(arguments[i + 1])).empty()) {
                err << "tallivor-names: --columns takes a comma-separated choice of salutation, title, first, last"
                       " with first or last among them\n"
                    << usage;
                return 2;
            }
            form = InputForm::Columns;
            ++i;
        } else if (!optionsEnded && argument == "--explain") {
            explain = true;
        } else if (!optionsEnded && argument == "--own-names") {
            if (i + 1 == arguments.size() || ownNames) {
                err << "tallivor-names: --own-names takes one file\n" << usage;
                return 2;
            }
            ownNames = arguments[++i];
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-' && argument[1] == '-') {
            err << "tallivor-names: unknown option " << argument << "\n" << usage;
            return 2;
        } else {
            names.push_back(i);
        }
    }

    if (ownNames) {
        // Every name is analysed with the whole list or not at all: a broken line stops before the first one.
        const OwnFirstNamesFile file = ReadOwnFirstNamesFile(*ownNames);
        if (const std::string refusal = OwnFirstNamesRefusal(*ownNames, file, true); !refusal.empty()) {
            err << "tallivor-names: " << refusal << "\n";
            return 1;
        }
        database.setOwnFirstNames(file.content.names);
    }

    NamePrinter printer(database, form, std::move(columns), explain, out, err);
    if (!names.empty()) {
        for (const std::size_t i : names) {
            printer.print(arguments[i], [i] { return "argument " + std::to_string(i + 1); });
        }
    } else {
        forEachLine(in, [&printer](std::string_view line, std::size_t number) {
            printer.print(line, [number] { return "line " + std::to_string(number); });
        });
    }
    printer.flush();
    out.flush();
    return printer.failed() ? 1 : 0;
}

} // namespace tallivor
