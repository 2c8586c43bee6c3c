// The shared strings are read in pieces as they are inflated: wherever the pieces are cut, the texts are the
// same as from the whole part, and damage is reported wherever it lies.

#include "workbook/xlsx/SharedStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallivor {
namespace {

// Five items, matching count="5". It covers prefixed names, a formatted run with preserved space,
// a phonetic run and a comment between items, an empty item, CDATA followed by an _x0041_ escape,
// and a character reference. The t inside extLst must not become an item.
const std::string kTable =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x:sst xmlns:x=\"urn:x\" count=\"5\"><x:si><x:t>Hans</x:t></x:si>"
    "<x:si><x:r><x:rPr><x:b/></x:rPr><x:t xml:space=\"preserve\">Erika </x:t></x:r><x:r><x:t>M&amp;ller</x:t></x:r>"
    "<x:rPh sb=\"0\" eb=\"1\"><x:t>ignored</x:t></x:rPh></x:si><!-- a comment --><x:si/>"
    "<x:si><x:t><![CDATA[<Müller>]]>_x0041_</x:t></x:si><x:si><x:t>&#x263A;</x:t></x:si>"
    "<x:extLst><x:ext><x:t>not an item</x:t></x:ext></x:extLst></x:sst>";

// Collects every item's text in index order.
std::vector<std::string> texts(const SharedStrings& strings) {
    std::vector<std::string> all;
    for (std::size_t i = 0; i < strings.size(); ++i)
        all.emplace_back(strings.text(i));
    return all;
}

// The whole-part parse sets the expected texts. Piece sizes then run 1 to 40 in steps of 1, then
// 77, 114 and so on in steps of 37, so cuts land inside names, entities, CDATA and escapes.
TEST(XlsxSharedStrings, PiecesCutAnywhereGiveTheSameTexts) {
    const std::vector<std::string> expected = {"Hans", "Erika M&ller", "", "<Müller>A", "\u263A"};
    SharedStrings whole;
    std::string error;
    ASSERT_TRUE(whole.parse(kTable, error)) << error;
    EXPECT_EQ(texts(whole), expected);
    for (std::size_t pieceSize = 1; pieceSize <= kTable.size(); pieceSize += pieceSize < 40 ? 1 : 37) {
        SCOPED_TRACE(pieceSize);
        SharedStrings strings;
        strings.begin();
        for (std::size_t at = 0; at < kTable.size(); at += pieceSize)
            ASSERT_TRUE(strings.add(std::string_view(kTable).substr(at, pieceSize), error)) << error;
        ASSERT_TRUE(strings.finish(error)) << error;
        EXPECT_EQ(texts(strings), expected);
    }
}

// Each damaged part is fed in pieces of 1, of 7 and whole. The failure may come from add or from
// finish, and the && chain stops at the first one, so error holds that message.
TEST(XlsxSharedStrings, DamageIsReportedWhereverThePiecesEnd) {
    const struct {
        const char* name;
        std::string xml;
        const char* message;
    } cases[] = {
        {"cut off", kTable.substr(0, kTable.size() / 2), "enden zu fr\u00FCh"},
        {"wrong end tag", "<sst><si><t>a</si></sst>", "fehlerhaftes XML"},
        {"wrong root", "<worksheet/>", "kein Teil mit gemeinsamen Zeichenketten"},
        {"text after the end", "<sst/><si/>", "nach dem Ende"},
        {"doctype", "<!DOCTYPE sst><sst/>", "Dokumenttyp"},
    };
    for (const auto& c : cases) {
        for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{7}, c.xml.size()}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(pieceSize));
            SharedStrings strings;
            strings.begin();
            std::string error;
            bool ok = true;
            for (std::size_t at = 0; ok && at < c.xml.size(); at += pieceSize)
                ok = strings.add(std::string_view(c.xml).substr(at, pieceSize), error);
            ok = ok && strings.finish(error);
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        }
    }
}

// The test opens a t element and adds up to 200 pieces of 65536 bytes (13,107,200 in all). add
// must refuse before the last piece, with the size message.
TEST(XlsxSharedStrings, AnItemLargerThanACellCanHoldIsRefused) {
    SharedStrings strings;
    strings.begin();
    std::string error;
    ASSERT_TRUE(strings.add("<sst><si><t>", error));
    const std::string piece(1 << 16, 'a');
    bool ok = true;
    for (int i = 0; ok && i < 200; ++i)
        ok = strings.add(piece, error);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("gr\u00F6\u00DFer, als eine Zelle fassen kann"), std::string::npos) << error;
}

} // namespace
} // namespace tallivor
