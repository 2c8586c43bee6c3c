/*
 * Builds repeatable lists of names for the benchmarks from a seeded std::mt19937 wrapped in Draw.
 * FullNameMix and FirstNamesMix combine a pool of placeholder and extra first names with last
 * names, particles, salutations, titles, suffixes and couple words, all split from the word lists.
 * SyntheticFirstNames invents distinct names from syllables. Each list owns a Draw with a fixed
 * seed, and every percent, below or pick call uses one engine value, so adding, removing or
 * reordering a draw changes every name that follows.
 */
#include "bench/names/NameMix.h"

#include "names/Utf16Text.h"
#include "tests/names/PlaceholderFirstNames.h"

#include <random>
#include <unordered_set>

namespace tallivor::bench {

namespace {

constexpr std::u16string_view lastNames =
    u"Müller Schmidt Schneider Fischer Weber Meyer Wagner Becker Schulz Hoffmann Schäfer Koch Bauer Richter "
    u"Klein Wolf Schröder Neumann Schwarz Zimmermann Braun Krüger Hofmann Hartmann Lange Schmitt Werner "
    u"Krause Meier Lehmann Köhler Herrmann König Walter Mayer Huber Kaiser Fuchs Peters Lang Scholz Möller "
    u"Weiß Jung Hahn Keller Vogel Friedrich Günther Roth Beck Lorenz Baumann Franke Albrecht Winkler "
    u"Smith Johnson Williams Brown Jones Miller Davis Wilson Anderson Taylor Thomas Moore Martin Jackson "
    u"Thompson White Harris Clark Lewis Robinson Walker Young Allen King Wright Scott Green Baker Adams "
    u"Dubois Lefèvre Moreau Laurent Girard Rossi Russo Ferrari Esposito Bianchi Romano Colombo García "
    u"Fernández González Rodríguez López Martínez Sánchez Pérez Yılmaz Kaya Demir Şahin Çelik Öztürk "
    u"Nowak Kowalski Wiśniewski Wójcik Novák Dvořák Ivanov Petrov Smirnov Jansen Janssen Bakker Visser "
    u"Schmidt-Hansen Meyer-Lüdenscheid Müller-Westernhagen O'Brien O'Neil McDonald MacLeod";
constexpr std::u16string_view particleLastNames =
    u"van_der_Berg von_Müller de_la_Cruz van_Dijk von_der_Leyen di_Stefano da_Silva du_Pont "
    u"van_den_Bosch zu_Guttenberg della_Rovere ter_Horst St._Clair Mac_Arthur";
constexpr std::u16string_view salutations = u"Herr Frau Mr Mr. Mrs Mrs. Ms Dr. Monsieur Madame Signora Sr. Fr. Hr.";
constexpr std::u16string_view titles = u"Dr. Prof. Prof._Dr. Dipl.-Ing. Dr._h._c. MA PhD";
constexpr std::u16string_view suffixes = u"Jr. Jr Sr III II IV";
constexpr std::u16string_view couples = u"und and & +";

// Turns a space-separated list into its entries and then replaces each underscore with a space, so
// one entry can hold several words: "Prof._Dr." yields "Prof. Dr." and "van_der_Berg" yields "van
// der Berg".
std::vector<std::u16string> words(std::u16string_view list)
{
    std::vector<std::u16string> result;
    for (std::u16string_view word : SplitAtSpaces(list)) {
        std::u16string text(word);
        for (char16_t& c : text) {
            c = c == u'_' ? u' ' : c;
        }
        result.push_back(std::move(text));
    }
    return result;
}

// A fixed generator: the list must not depend on the standard library's distributions.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : m_engine(seed) {}
    // Reduces one engine value modulo n, so n must be nonzero. percent(p) is true when a value
    // modulo 100 is below p, so percent(0) is never true and percent(100) is always true.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(m_engine() % n); }
    bool percent(unsigned p) { return m_engine() % 100 < p; }

    // Indexes with below(items.size()), so items must not be empty.
    template <typename T>
    const T& pick(const std::vector<T>& items)
    {
        return items[below(items.size())];
    }

private:
    std::mt19937 m_engine;
};

// Placeholder table names come first and the ten extra names after them; pick() indexes into this
// vector, so changing the order changes which names are drawn.
std::vector<std::u16string> firstNamePool()
{
    std::vector<std::u16string> pool;
    for (const FirstNameEntry& entry : testing::PlaceholderFirstNames()) {
        pool.push_back(entry.name);
    }
    // Names the table does not know, as real lists have them.
    for (const auto& unknown : words(u"Jannik Malin Yannick Mirela Oksana Thilo Jelena Ruairi Aoife Siobhan")) {
        pool.push_back(unknown);
    }
    return pool;
}

std::u16string oneFirstName(Draw& draw, const std::vector<std::u16string>& pool)
{
    // The branches are tried in order, each with a fresh draw: 8% give a hyphenated pair. The 5%
    // initial applies only to the other 92%, about 4.6% overall, and the rest give a single name.
    if (draw.percent(8)) {
        return draw.pick(pool) + u"-" + draw.pick(pool);
    }
    if (draw.percent(5)) {
        // The initial is the first UTF-16 unit of a pool name, so pool entries must not be empty;
        // half of the initials get a trailing period.
        return std::u16string(1, draw.pick(pool)[0]) + (draw.percent(50) ? u"." : u"");
    }
    return draw.pick(pool);
}

std::u16string makeFullName(Draw& draw, const std::vector<std::u16string>& firsts)
{
    // Function-local statics: the lists are split once, on the first call, and reused by later
    // calls.
    static const auto lasts = words(lastNames);
    static const auto particles = words(particleLastNames);
    static const auto salutationList = words(salutations);
    static const auto titleList = words(titles);
    static const auto suffixList = words(suffixes);
    static const auto coupleList = words(couples);

    std::u16string first = oneFirstName(draw, firsts);
    // 20% add a second first name, then 3% join a partner with a couple word, as in "Hans und
    // Anna"; both happen before the last name is drawn.
    if (draw.percent(20)) {
        first += u" " + oneFirstName(draw, firsts);
    }
    if (draw.percent(3)) {
        first += u" " + draw.pick(coupleList) + u" " + oneFirstName(draw, firsts);
    }
    // The last name is drawn before the family check, so this draw happens on every call whichever
    // form follows.
    const std::u16string last = draw.percent(10) ? draw.pick(particles) : draw.pick(lasts);

    std::u16string name;
    // The family form returns without first name, salutation or title, e.g. "Familie Weber" or
    // "Family Weber".
    if (draw.percent(4)) {
        return (draw.percent(50) ? u"Familie " : u"Family ") + last;
    }
    // Comma form, e.g. "Weber, Hans"; in 10% of these the first names give way to a suffix, as in
    // "Weber, Jr.". This form returns before salutation, title, padding and upper-casing.
    if (draw.percent(12)) {
        name = last + u", " + first;
        if (draw.percent(10)) {
            name = last + u", " + draw.pick(suffixList);
        }
        return name;
    }
    // Salutation and title are drawn independently, so "Herr Dr. Hans Weber" has both; a suffix
    // then follows with a comma in 30% of cases, e.g. "Hans Weber, Jr.".
    if (draw.percent(30)) {
        name += draw.pick(salutationList) + u" ";
    }
    if (draw.percent(15)) {
        name += draw.pick(titleList) + u" ";
    }
    name += first + u" " + last;
    if (draw.percent(5)) {
        name += (draw.percent(30) ? u", " : u" ") + draw.pick(suffixList);
    }
    // Padding adds one leading and two trailing spaces, so consumers also see untrimmed cells.
    if (draw.percent(2)) {
        name = u" " + name + u"  ";
    }
    // Upper-casing comes after padding and suffix, so ToUpperUnits gets the whole cell, salutation
    // included.
    if (draw.percent(3)) {
        name = ToUpperUnits(name);
    }
    return name;
}

} // namespace

// The loop uses count only to size the list, so the first n names of a longer list equal
// FullNameMix(n).
std::vector<std::u16string> FullNameMix(std::size_t count)
{
    Draw draw(20261213);
    const std::vector<std::u16string> firsts = firstNamePool();
    std::vector<std::u16string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Real lists repeat people: about one row in six names someone seen before.
        if (i > 100 && draw.percent(16)) {
            names.push_back(names[draw.below(names.size())]);
        } else {
            names.push_back(makeFullName(draw, firsts));
        }
    }
    return names;
}

std::vector<std::u16string> FirstNamesMix(std::size_t count)
{
    // Its own seed keeps these cells independent of FullNameMix's sequence; 25% of cells hold two
    // first names separated by a space.
    Draw draw(424242);
    const std::vector<std::u16string> firsts = firstNamePool();
    std::vector<std::u16string> cells;
    cells.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::u16string cell = oneFirstName(draw, firsts);
        if (draw.percent(25)) {
            cell += u" " + oneFirstName(draw, firsts);
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

std::vector<std::u16string> SyntheticFirstNames(std::size_t count)
{
    Draw draw(190000);
    static constexpr std::u16string_view consonants = u"bcdfghjklmnprstvwz";
    static constexpr std::u16string_view vowels = u"aeiouy";
    std::unordered_set<std::u16string> seen;
    std::vector<std::u16string> names;
    names.reserve(count);
    while (names.size() < count) {
        std::u16string name;
        // Two to four syllables, each a consonant and a vowel with a third consonant in 30% of
        // them, so a name has 4 to 12 units; e.g. "ka" + "rel" gives "Karel" once the first unit
        // is upper-cased.
        const std::size_t syllables = 2 + draw.below(3);
        for (std::size_t s = 0; s < syllables; ++s) {
            name += consonants[draw.below(consonants.size())];
            name += vowels[draw.below(vowels.size())];
            if (draw.percent(30)) {
                name += consonants[draw.below(consonants.size())];
            }
        }
        name[0] = UpperUnit(name[0]);
        // A name already produced is dropped, so the loop runs until count distinct names exist.
        if (seen.insert(name).second) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

} // namespace tallivor::bench
