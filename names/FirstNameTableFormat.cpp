#include "names/FirstNameTableFormat.h"
#include "names/LookupDigest.h"
#include "names/LzmaStream.h"
#include "names/Utf8.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace tallivor {

namespace {

constexpr std::uint32_t storedDictionarySize = 64u << 20;
constexpr std::size_t alonePropertiesSize = 5;
constexpr std::size_t aloneSizeFieldSize = 8;

} // namespace

std::string EncodeFirstNameRecords(const std::vector<FirstNameEntry>& entries)
{
    return EncodeTableRecords(entries, "MF?");
}

std::string EncodeTableRecords(const std::vector<FirstNameEntry>& entries, std::string_view letters)
{
    std::string records;
    records.reserve(entries.size() * FirstNameRecordSize);
    std::set<LookupDigestBytes> seen;
    for (const FirstNameEntry& entry : entries) {
        if (entry.letter == 0 || letters.find(entry.letter) == std::string_view::npos) {
            throw std::invalid_argument("cannot encode name \"" + Utf16ToUtf8(entry.name) +
                                        "\": letter must be one of " + std::string(letters));
        }
        bool empty = false;
        const LookupDigestBytes digest = LookupDigest(entry.name, &empty);
        // A word with an empty normal form must never be found, so its key is not stored.
        if (empty || !seen.insert(digest).second) {
            continue;
        }
        records += DigestToHex(digest);
        records += entry.letter;
    }
    return records;
}

std::vector<std::uint8_t> CompressFirstNameTable(std::string_view records)
{
    lzma_options_lzma options;
    if (lzma_lzma_preset(&options, 6) != 0) {
        throw std::runtime_error("cannot compress the first-name table: LZMA preset unavailable");
    }
    options.lc = 3;
    options.lp = 0;
    options.pb = 2;
    // A dictionary as large as the data compresses exactly as the 64 MiB one the header announces,
    // without the encoder's memory for a 64 MiB match finder.
    std::uint32_t dictionary = LZMA_DICT_SIZE_MIN;
    while (dictionary < records.size() && dictionary < storedDictionarySize) {
        dictionary <<= 1;
    }
    options.dict_size = dictionary;

    LzmaStream stream;
    if (lzma_alone_encoder(stream.get(), &options) != LZMA_OK) {
        throw std::runtime_error("cannot compress the first-name table: LZMA encoder failed to start");
    }
    std::vector<std::uint8_t> out(records.size() / 2 + 4096);
    lzma_stream* s = stream.get();
    s->next_in = reinterpret_cast<const std::uint8_t*>(records.data());
    s->avail_in = records.size();
    std::size_t produced = 0;
    for (;;) {
        if (produced == out.size()) {
            out.resize(out.size() * 2);
        }
        s->next_out = out.data() + produced;
        s->avail_out = out.size() - produced;
        const lzma_ret ret = lzma_code(s, LZMA_FINISH);
        produced = out.size() - s->avail_out;
        if (ret == LZMA_STREAM_END) {
            break;
        }
        if (ret != LZMA_OK) {
            throw std::runtime_error("cannot compress the first-name table: LZMA error " + std::to_string(ret));
        }
    }
    out.resize(produced);
    if (out.size() < alonePropertiesSize + aloneSizeFieldSize) {
        throw std::runtime_error("cannot compress the first-name table: LZMA output too short");
    }
    // The stored block has no size field: properties, dictionary size, then the data.
    out.erase(out.begin() + alonePropertiesSize, out.begin() + alonePropertiesSize + aloneSizeFieldSize);
    for (int i = 0; i < 4; ++i) {
        out[1 + i] = static_cast<std::uint8_t>(storedDictionarySize >> (8 * i));
    }
    return out;
}

} // namespace tallivor

namespace tallivor {

namespace {

// The decoder refuses dictionaries beyond this; the stored table announces 64 MiB.
constexpr std::uint64_t decoderMemoryLimit = 256u << 20;
// A stored table decodes to a few MB; output beyond this is treated as a damaged block.
constexpr std::size_t maximumDecodedSize = 256u << 20;
// Output decoded between two looks at the stop request.
constexpr std::size_t decodeSliceSize = 256u << 10;

} // namespace

bool DecompressFirstNameTable(std::span<const std::uint8_t> block, std::string& records, std::stop_token stop)
{
    records.clear();
    if (block.size() < alonePropertiesSize) {
        return false;
    }
    // The stored block lacks the .lzma size field; 0xFF bytes mark the size as unknown.
    std::uint8_t header[alonePropertiesSize + aloneSizeFieldSize];
    for (std::size_t i = 0; i < sizeof header; ++i) {
        header[i] = i < alonePropertiesSize ? block[i] : 0xFF;
    }

    LzmaStream stream;
    if (lzma_alone_decoder(stream.get(), decoderMemoryLimit) != LZMA_OK) {
        return false;
    }
    lzma_stream* s = stream.get();
    // Twice the compressed size holds the stored table's output; larger output grows the buffer.
    records.resize(std::max<std::size_t>(2 * block.size(), 4096));
    std::size_t produced = 0;
    bool headerDone = false;
    s->next_in = header;
    s->avail_in = sizeof header;
    for (;;) {
        if (s->avail_in == 0 && !headerDone) {
            headerDone = true;
            s->next_in = block.data() + alonePropertiesSize;
            s->avail_in = block.size() - alonePropertiesSize;
        }
        if (produced == records.size()) {
            if (records.size() >= maximumDecodedSize) {
                records.clear();
                return false;
            }
            records.resize(std::min(records.size() * 2, maximumDecodedSize));
        }
        if (stop.stop_requested()) {
            records.clear();
            return false;
        }
        // Decoded in slices, so that a stop request is seen within a few milliseconds.
        const std::size_t slice = std::min(records.size() - produced, decodeSliceSize);
        s->next_out = reinterpret_cast<std::uint8_t*>(records.data()) + produced;
        s->avail_out = slice;
        const lzma_ret ret = lzma_code(s, headerDone ? LZMA_FINISH : LZMA_RUN);
        produced += slice - s->avail_out;
        if (ret == LZMA_STREAM_END) {
            records.resize(produced);
            return true;
        }
        if (ret != LZMA_OK) {
            records.clear();
            return false;
        }
    }
}

} // namespace tallivor
