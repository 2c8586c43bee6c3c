#include "names/Utf8.h"

#include <gtest/gtest.h>

namespace tallivor {
namespace {

TEST(Utf8, RoundTripsEveryPlane)
{
    const std::string text = "Jürgen \xC3\x9F \xE2\x81\x9E \xF0\x9D\x90\x80 A";
    bool ok = false;
    const std::u16string utf16 = Utf8ToUtf16(text, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(utf16, u"Jürgen ß \u205E \U0001D400 A");
    EXPECT_EQ(Utf16ToUtf8(utf16), text);
}

TEST(Utf8, MalformedInputBecomesReplacementAndIsReported)
{
    struct Case {
        const char* name;
        std::string input;
        std::u16string expected;
    };
    const Case cases[] = {
        {"lone continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated at end", "ab\xC3", u"ab\uFFFD"},
        {"truncated before ASCII", "\xE2\x81z", u"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"invalid lead", "\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        // ASCII before the fault is taken several bytes at a time: the fault is moved across those pieces.
        for (std::size_t shift = 0; shift < 17; ++shift) {
            SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(shift) + " ASCII bytes");
            bool ok = true;
            EXPECT_EQ(Utf8ToUtf16(std::string(shift, 'a') + c.input, &ok), std::u16string(shift, u'a') + c.expected);
            EXPECT_FALSE(ok);
        }
    }
}

// Long texts are encoded piece by piece: a pair, or a lone high surrogate before a pair, at every position
// around the pieces' borders must come out as in a short text.
TEST(Utf8, LongTextsKeepPairsWhole)
{
    for (std::size_t before = 120; before < 400; ++before) {
        SCOPED_TRACE(before);
        const std::u16string pair = u"\U0001F600";
        std::u16string text(before, u'a');
        text += pair + u"\u00E9" + char16_t(0xD83D) + pair + u"z";
        std::string expected(before, 'a');
        expected += "\xF0\x9F\x98\x80\xC3\xA9\xEF\xBF\xBD\xF0\x9F\x98\x80z";
        EXPECT_EQ(Utf16ToUtf8(text), expected);
        std::string appended = "x";
        AppendUtf8(text, appended);
        EXPECT_EQ(appended, "x" + expected);
    }
}

TEST(Utf8, UnpairedSurrogateBecomesReplacement)
{
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

} // namespace
} // namespace tallivor
