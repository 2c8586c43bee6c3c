#include "names/NameTokens.h"

#include <gtest/gtest.h>

#include <string>

namespace tallivor {
namespace {

// Long cells are checked in pieces of several units: a fault may hide where a piece ends, so every case is also
// tried behind prefixes that move it across those ends.
TEST(NameTokens, CleanTextIsToldApartAtEveryPosition)
{
    struct Case {
        std::u16string_view text;
        bool clean;
    };
    const Case cases[] = {
        {u"Anna Maria Brandt", true},
        {u"Anna  Brandt", false},
        {u"Anna_Brandt", false},
        {u"Anna \"Ann\" Brandt", false},
        {u"Anna (geb. Kurz)", false},
        {u"Anna [x]", false},
        {u"Anna\tBrandt", false},
        {u"Anna\u00A0Brandt", false},
        {u"J\u00FCrgen M\u00FCller", true},
        {u"Anna\u007FBrandt", true},
        {u"Anna Brandt ", false},
    };
    for (const Case& c : cases) {
        for (std::size_t shift = 0; shift < 17; ++shift) {
            const std::u16string text = std::u16string(shift, u'x') + std::u16string(c.text);
            SCOPED_TRACE(std::string(text.begin(), text.end()));
            EXPECT_EQ(IsCleanNameText(text), c.clean);
        }
    }
    EXPECT_TRUE(IsCleanNameText(u""));
    EXPECT_FALSE(IsCleanNameText(u" Anna"));
}

} // namespace
} // namespace tallivor
