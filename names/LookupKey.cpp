#include "names/FirstNameDatabase.h"
#include "names/LookupDigest.h"

// The one-shot MD5 call skips the provider dispatch of the EVP interface, which would cost more than the
// digest of a short word itself; it is deprecated in OpenSSL 3 but still provided.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>
#include <unicode/unorm2.h>

#include <cstring>
#include <stdexcept>

namespace tallivor {

namespace {

// The decomposed word and its terminating NUL must fit into this many units.
constexpr std::size_t normalizeBufferUnits = 100;

const UNormalizer2* nfdNormalizer()
{
    static const UNormalizer2* normalizer = [] {
        UErrorCode status = U_ZERO_ERROR;
        const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
        if (U_FAILURE(status)) {
            throw std::runtime_error(std::string("cannot load the NFD normaliser: ") + u_errorName(status));
        }
        return nfd;
    }();
    return normalizer;
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isAsciiWhiteSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Writes the normal form into buffer and returns its length (0 for the empty normal form).
std::size_t normalizeInto(std::u16string_view word, char16_t (&buffer)[normalizeBufferUnits])
{
    // The word is handed over as a NUL-terminated text, so a NUL ends it.
    if (const std::size_t nul = word.find(u'\0'); nul != std::u16string_view::npos) {
        word = word.substr(0, nul);
    }
    std::size_t length = 0;
    bool needsDecomposition = false;
    for (const char16_t c : word) {
        if (c >= 0xC0) {
            needsDecomposition = true;
            break;
        }
    }
    if (!needsDecomposition) {
        // Units below U+00C0 have no canonical decomposition: NFD leaves the word as it is.
        if (word.size() + 1 > normalizeBufferUnits) {
            return 0;
        }
        std::memcpy(buffer, word.data(), word.size() * sizeof(char16_t));
        length = word.size();
    } else {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t written = unorm2_normalize(nfdNormalizer(), word.data(), static_cast<int32_t>(word.size()),
                                                 buffer, static_cast<int32_t>(normalizeBufferUnits), &status);
        if (U_FAILURE(status) || written < 0 || static_cast<std::size_t>(written) + 1 > normalizeBufferUnits) {
            return 0;
        }
        length = static_cast<std::size_t>(written);
    }

    std::size_t kept = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t c = buffer[i];
        if (isAsciiLetter(c) || isAsciiWhiteSpace(c)) {
            buffer[kept++] = c;
        }
    }
    std::size_t begin = 0;
    while (begin < kept && buffer[begin] == u' ') {
        ++begin;
    }
    std::size_t end = kept;
    while (end > begin && buffer[end - 1] == u' ') {
        --end;
    }
    for (std::size_t i = begin; i < end; ++i) {
        const char16_t c = buffer[i];
        buffer[i - begin] = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
    }
    return end - begin;
}

} // namespace

std::u16string NormalizeForLookup(std::u16string_view word)
{
    char16_t buffer[normalizeBufferUnits];
    const std::size_t length = normalizeInto(word, buffer);
    return std::u16string(buffer, length);
}

LookupDigestBytes LookupDigest(std::u16string_view word, bool* emptyNormalForm)
{
    char16_t buffer[normalizeBufferUnits];
    const std::size_t length = normalizeInto(word, buffer);
    if (emptyNormalForm) {
        *emptyNormalForm = length == 0;
    }
    unsigned char bytes[2 * normalizeBufferUnits];
    for (std::size_t i = 0; i < length; ++i) {
        bytes[2 * i] = static_cast<unsigned char>(buffer[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(buffer[i] >> 8);
    }

    LookupDigestBytes digest{};
    static_assert(sizeof(digest) == MD5_DIGEST_LENGTH);
    MD5(bytes, 2 * length, digest.data());
    return digest;
}

std::string DigestToHex(const LookupDigestBytes& digest)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex(32, '0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        hex[2 * i] = digits[digest[i] >> 4];
        hex[2 * i + 1] = digits[digest[i] & 0x0F];
    }
    return hex;
}

bool HexToDigest(std::string_view hex, LookupDigestBytes& digest)
{
    if (hex.size() != 32) {
        return false;
    }
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const int high = nibble(hex[2 * i]);
        const int low = nibble(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        digest[i] = static_cast<std::uint8_t>((high << 4) | low);
    }
    return true;
}

std::string LookupKey(std::u16string_view word)
{
    return DigestToHex(LookupDigest(word));
}

} // namespace tallivor
