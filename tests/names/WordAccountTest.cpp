// No word of a cell is lost: every word ends in some field or among the words the split leaves out on purpose.

#include "names/NameAnalysis.h"
#include "names/WordAccount.h"
#include "tests/names/SpecimenDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tallivor {
namespace {

const FirstNameDatabase& specimenDatabase()
{
    // Built once on the first call and shared by every test. It knows only these six first names,
    // so Vicco, Hidde and Kuno in the particle cases are unknown to it while Anna is known, which
    // gives the particle test both kinds of case.
    static const FirstNameDatabase database = testing::DatabaseOf(
        {{u"Hans", 'M'}, {u"Maria", 'F'}, {u"Anna", 'F'}, {u"Petra", 'F'}, {u"Kim", '?'}, {u"Al", 'M'}});
    return database;
}

std::string utf8(std::u16string_view text)
{
    std::string out;
    for (const char16_t unit : text) {
        // Each UTF-16 unit below 0x80 becomes its own byte, and every other unit, each half of a
        // surrogate pair included, becomes one '?', so failure messages stay plain ASCII: "Müller"
        // shows as "M?ller".
        out += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return out;
}

void expectBalanced(std::u16string_view cell)
{
    const WordAccountResult account = AccountForWords(cell, specimenDatabase());
    std::string lost;
    for (const auto& word : account.lost) {
        lost += utf8(word) + " ";
    }
    std::string added;
    for (const auto& word : account.added) {
        added += utf8(word) + " ";
    }
    // On failure the message names the cell and both word lists, so a failing random cell can be
    // read straight from the output.
    EXPECT_TRUE(account.balanced()) << utf8(cell) << ": lost [" << lost << "] added [" << added << "]";
}

// A comma form whose last name starts with a particle kept its first names only when the table knew them.
TEST(NoWordLost, CommaFormWithParticleKeepsUnknownFirstNames)
{
    struct Case {
        std::u16string cell, first, last;
    };
    // Each row holds the cell, the expected first name and the expected last name; the Dr. row
    // expects the title kept out of the last name, while Freiherr stays in it.
    const Case cases[] = {
        {u"von Arnim, Vicco", u"Vicco", u"von Arnim"},
        {u"Von Arnim, Vicco", u"Vicco", u"Von Arnim"},
        {u"van der Meulen, Hidde", u"Hidde", u"van der Meulen"},
        {u"Freiherr von Gemmingen, Kuno", u"Kuno", u"Freiherr von Gemmingen"},
        {u"Dr. von Arnim, Vicco", u"Vicco", u"von Arnim"},
        {u"von Arnim, Anna", u"Anna", u"von Arnim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.cell));
        const NameRecord record = SplitFullName(c.cell, specimenDatabase());
        EXPECT_EQ(record.First, c.first);
        EXPECT_EQ(record.Last, c.last);
        // The two fields could be right while some other word vanished, so each cell is also
        // checked for balance.
        expectBalanced(c.cell);
    }
}

// The words left out on purpose are accounted for, and nothing else goes missing.
TEST(NoWordLost, EveryFormAccountsForItsWords)
{
    const std::u16string_view cells[] = {
        u"Herr Dr. Hans Meier",
        u"Meier, Hans, Geschäftsführer",
        u"Hans Meier, Leitung Einkauf",
        u"Anna Vogt geb. Roth",
        u"Vogt, Anna, geb. Roth",
        u"Anna Vogt c/o Hotel Adler",
        u"c/o Hans Meier",
        u"z. Hd. Herrn Hans Meier",
        u"Hans „Hansi“ Meier",
        u"Hans Meier <hans.meier@example.com>",
        u"\"Vogt, Anna\" <anna@example.com>",
        u"Familie Meier",
        u"Eheleute Hans und Maria Meier",
        u"Herr und Frau Dr. Meier",
        u"Hans Meier und Anna Vogt",
        u"Hans Meier und Hans Meier",
        u"Hans von und zu Lindau",
        u"Dipl.-Ing. (FH) Hans Vogt",
        u"Hans (FH) Vogt",
        u"Dr.Anna Vogt",
        u"HERRN HANS VOGT JR.",
        u"Smith, J",
        u"Müller GmbH & Co. KG",
        u"A B C D",
        u" - ",
        u"Herr",
    };
    for (const std::u16string_view cell : cells) {
        expectBalanced(cell);
    }
}

// Cells put together at random from the words and marks that the split treats in some special way.
TEST(NoWordLost, HoldsForCellsPutTogetherAtRandom)
{
    const std::u16string_view pieces[] = {
        u"Hans", u"Anna", u"Maria", u"Kim", u"Al", u"Vicco", u"Meier", u"Vogt", u"von", u"van", u"der", u"zu",
        u"Freiherr", u"Gräfin", u"Herr", u"Frau", u"Herrn", u"Dr.", u"Prof.", u"med.", u"h. c.", u"Dipl.-Ing.",
        u"(FH)", u"MBA", u"Jr.", u"Jr", u"jun.", u"sen", u"III", u"und", u"&", u"+", u"u.", u"Familie", u"Fam.",
        u"Eheleute", u"geb.", u"c/o", u"z. Hd.", u"GmbH", u"e. V.", u"& Partner", u"„Hansi“", u"(Einkauf)",
        u"a@b.de", u"J", u"J.", u",", u";", u".", u"-", u"/", u"Dr.Anna", u"HANS", u"meier", u"Attn:", u"St.",
        u"Geschäftsführer", u"_", u"\t", u"ANNA", u"MCDONALD", u"o'brien", u"ſchmidt", u"İLKAY", u"ı",
    };
    // A linear congruential generator with a fixed seed, so every run builds the same 20000 cells
    // and a failing cell comes back on the next run; next() yields bits 16 to 30 of the state, a
    // value from 0 to 32767.
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    for (int n = 0; n < 20000; ++n) {
        std::u16string cell;
        // Between one and six pieces per cell.
        const unsigned words = 1 + next() % 6;
        for (unsigned w = 0; w < words; ++w) {
            // The first piece never gets a leading blank; later pieces get one three times in four
            // and are otherwise glued on, giving cells such as "Dr.Anna" or "Meier,".
            if (!cell.empty() && next() % 4 != 0) {
                cell += u' ';
            }
            cell += pieces[next() % std::size(pieces)];
        }
        expectBalanced(cell);
        // Stops at the first unbalanced cell, so the output shows that one cell instead of
        // thousands of repeats.
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
}

} // namespace
} // namespace tallivor
