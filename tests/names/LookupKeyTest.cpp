/*
 * Checks how a name becomes a lookup key for the first-name table. NormalizeForLookup turns a word
 * into upper-case base letters: it trims outer spaces, drops punctuation and characters outside
 * the basic Latin letters, and gives up beyond 99 units. LookupKey is an upper-case hex MD5 over
 * that normal form's UTF-16LE bytes. Words that differ only in case, accents or dropped characters
 * therefore share one key.
 */
#include "names/FirstNameDatabase.h"

#include <gtest/gtest.h>

namespace tallivor {
namespace {

// The expected values are fixed digests computed outside this code, so any change to normalisation
// or byte order breaks these rows.
TEST(LookupKey, IsUpperHexMd5OfUtf16LittleEndianNormalForm)
{
    // Reference digests computed independently over the UTF-16LE bytes of the normal form.
    EXPECT_EQ(LookupKey(u""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(LookupKey(u"a"), "8214D1003F68A7D9B0356C0CBD7EEE1A");
    EXPECT_EQ(LookupKey(u"José"), "ACA80CC1201CC2EE0088C956C4B739C7");
    EXPECT_EQ(LookupKey(u" anna "), "27066A0DB966CBFD77AE95B27E65A8F3");
}

TEST(LookupKey, NormalForms)
{
    struct Case {
        const char* name;
        std::u16string word;
        std::u16string normal;
    };
    // An accented letter keeps its base letter, while letters without a decomposition, such as ø,
    // ß or Cyrillic, vanish entirely. The length limit applies after decomposition: 50 'é' become
    // 100 units and yield empty, while 49 become 98 units and fit.
    const Case cases[] = {
        {"accent keeps base letter", u"José", u"JOSE"},
        {"umlaut", u"Müller", u"MULLER"},
        {"hyphen removed", u"Jean-Luc", u"JEANLUC"},
        {"apostrophe removed", u"O'Neil", u"ONEIL"},
        {"no decomposition: o-slash", u"Jørgen", u"JRGEN"},
        {"sharp s vanishes", u"Strauß", u"STRAU"},
        {"digits only", u"123", u""},
        {"hyphen only", u"-", u""},
        {"Cyrillic", u"Иван", u""},
        {"tab kept inside", u"Ann\ta", u"ANN\tA"},
        {"spaces trimmed, inner kept", u"  Anna Lena ", u"ANNA LENA"},
        {"no-break space removed", u"Anna\u00A0Lena", u"ANNALENA"},
        {"precomposed and combining agree", u"Jose\u0301", u"JOSE"},
        {"text after NUL ignored", std::u16string(u"Ann\0xyz", 7), u"ANN"},
        {"99 units fit", std::u16string(99, u'a'), std::u16string(99, u'A')},
        {"100 units do not fit", std::u16string(100, u'a'), u""},
        {"decomposition beyond 99 units", std::u16string(50, u'é'), u""},
        {"decomposition within 99 units", std::u16string(49, u'é'), std::u16string(49, u'E')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NormalizeForLookup(c.word), c.normal);
    }
}

TEST(LookupKey, EqualNormalFormsShareTheKey)
{
    const std::pair<std::u16string, std::u16string> same[] = {
        {u"José", u"jose"}, {u"José", u"JOSE"}, {u"Müller", u"MULLER"}, {u"Jean-Luc", u"JEANLUC"}};
    for (const auto& [a, b] : same) {
        EXPECT_EQ(LookupKey(a), LookupKey(b));
    }
    // An inner tab survives normalisation, so it changes the key.
    EXPECT_NE(LookupKey(u"Ann\ta"), LookupKey(u"Anna"));
    // Every word that normalises to empty shares the key of the empty string, so these inputs are
    // indistinguishable from each other in the table.
    EXPECT_EQ(LookupKey(u"Иван"), LookupKey(u""));
    EXPECT_EQ(LookupKey(std::u16string(100, u'a')), LookupKey(u""));
}

} // namespace
} // namespace tallivor
