#pragma once
// A move-only owner of an lzma_stream.

#include <lzma.h>

namespace tallivor {

class LzmaStream {
public:
    LzmaStream() = default;
    ~LzmaStream() { lzma_end(&m_stream); }
    LzmaStream(const LzmaStream&) = delete;
    LzmaStream& operator=(const LzmaStream&) = delete;
    LzmaStream(LzmaStream&&) = delete;
    LzmaStream& operator=(LzmaStream&&) = delete;

    // The stream for lzma_* calls.
    lzma_stream* get() { return &m_stream; }

private:
    lzma_stream m_stream = LZMA_STREAM_INIT;
};

} // namespace tallivor
