/*
 * Tests the settings cipher helpers from the bottom up: base64 encoding with its lenient,
 * size-limited decoder, the RC4 stream against known vectors, and the two wrappers built on them.
 * QueryCipher is checked to be base64 of RC4, with one enciphered byte per text byte and a UTF-16
 * key cut to low bytes. EncipherText and DecipherText are checked to round-trip UTF-8 text under a
 * repeating key followed by a zero byte.
 */
#include "settings/RC4unicode_customized.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace tallivor;

namespace {

// Turns pairs of hex digits into bytes; a trailing odd digit is dropped because the loop needs two
// digits left.
std::string fromHex(std::string_view hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// Its 40 characters plus the zero byte give the period of 41 checked in
// KeyMaterialWrapsAfterTheZeroByte.
const std::string kKey = "0123456789abcdefghijABCDEFGHIJ0123456789"; // 40 characters

TEST(Base64, EncodesAndDecodesTheRfc4648Vectors)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64Encode(plain), encoded);
        EXPECT_EQ(Base64Decode(encoded), plain);
    }
}

TEST(Base64, EncodesEveryByteValue)
{
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<char>(i));
    }
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
    // 0xFB 0xFF splits into the six-bit groups 62, 63 and 60, so this pins the two top letters of
    // the standard alphabet and the padding.
    EXPECT_EQ(Base64Encode("\xFB\xFF"), "+/8=");
}

TEST(Base64, DecoderFollowsItsRules)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"-_8=", "\xFB\xFF"},          // URL-safe letters stand for 62 and 63
        {"Zm9v\r\nYmFy", "foobar"},    // line breaks are skipped
        {"Zm\t9vYmFy", "foobar"},      // tabs are skipped
        {"Zm9vYg==Zm9v", "foob"},      // padding ends the data
        {"Zm9vYmFy!Zm9v", "foobar"},   // so does a character outside the alphabet
        {"Zm9vY", "foo"},              // a lone last character yields no byte
    };
    for (const auto& [encoded, plain] : cases) {
        SCOPED_TRACE(encoded);
        EXPECT_EQ(Base64Decode(encoded), plain);
    }
}

TEST(Base64, DecodingStopsWhenTheBufferIsFull)
{
    const std::string long1100(1100, 'x');
    EXPECT_EQ(Base64Decode(Base64Encode(long1100)).size(), 1024u);
    // The second argument caps the output, so six decodable bytes come back as four.
    EXPECT_EQ(Base64Decode("Zm9vYmFy", 4), "foob");
}

TEST(Rc4, MatchesThePublishedVectors)
{
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
        {"Wiki", "pedia", "1021BF0420"},
        {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
    };
    for (const auto& [key, plain, cipherHex] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Rc4(plain, key), fromHex(cipherHex));
        // RC4 XORs a key stream onto the data, so the same call also deciphers.
        EXPECT_EQ(Rc4(fromHex(cipherHex), key), plain);
    }
}

TEST(QueryCipher, IsBase64OfRc4WithoutTheEncipheredZeroByte)
{
    EXPECT_EQ(QueryCipher("Plaintext", u"Key"), Base64Encode(fromHex("BBF316E8D940AF0AD3")));
    EXPECT_EQ(QueryCipher("pedia", u"Wiki"), Base64Encode(fromHex("1021BF0420")));
    EXPECT_EQ(QueryCipher("Attack at dawn", u"Secret"), Base64Encode(fromHex("459448701A190F4FA514250A38D4")));
}

TEST(QueryCipher, UsesTheLowByteOfEachKeyUnit)
{
    // U+014B has the low byte 0x4B, "K".
    EXPECT_EQ(QueryCipher("Plaintext", u"\u014Bey"), QueryCipher("Plaintext", u"Key"));
}

TEST(QueryCipher, ResultLengthFollowsTheTextLength)
{
    for (std::size_t k = 0; k <= 12; ++k) {
        SCOPED_TRACE(k);
        // Padded base64 needs four characters per started group of three bytes: k = 4 gives (4 +
        // 2) / 3 = 2 groups, 8 characters, and k = 0 gives none.
        EXPECT_EQ(QueryCipher(std::string(k, 'a'), u"TallivorVersionQuery").size(), 4 * ((k + 2) / 3));
    }
}

TEST(TextCipher, RoundTripsUtf8Texts)
{
    const std::vector<std::string> plains = {"", "M", "Sehr geehrte Frau", "Zeile 1\r\nZeile 2 – Größe ß ü",
                                             std::string(300, 'q')};
    for (const std::string& plain : plains) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(DecipherText(EncipherText(plain, kKey), kKey), plain);
    }
}

TEST(TextCipher, KeyMaterialWrapsAfterTheZeroByte)
{
    const std::string plain(130, 'A');
    const std::string enciphered = Base64Decode(EncipherText(plain, kKey));
    ASSERT_EQ(enciphered.size(), plain.size());
    for (std::size_t j = 0; j < plain.size(); ++j) {
        SCOPED_TRACE(j);
        // Key bytes repeat with a period of 41, the 40 key characters then a zero byte: j = 45
        // uses kKey[4] and j = 40 uses the zero byte.
        const char keyByte = j % 41 == 40 ? '\0' : kKey[j % 41];
        EXPECT_EQ(enciphered[j], static_cast<char>('A' ^ keyByte));
    }
    // Bytes 40, 81 and 122 meet the zero byte and pass unchanged; byte 41 meets key byte 0 again.
    EXPECT_EQ(enciphered[40], 'A');
    EXPECT_EQ(enciphered[81], 'A');
    EXPECT_EQ(enciphered[122], 'A');
    EXPECT_EQ(enciphered[41], enciphered[0]);
}

TEST(TextCipher, InvalidOrEmptyStoredValuesNeverFail)
{
    EXPECT_EQ(DecipherText("", kKey), "");
    // '!' is outside the alphabet and ends the data at once, so the result is empty rather than an
    // error; 2000 decoded bytes are cut to 1024.
    EXPECT_EQ(DecipherText("!!!", kKey), "");
    EXPECT_EQ(DecipherText(Base64Encode(std::string(2000, 'z')), kKey).size(), 1024u);
}

} // namespace
