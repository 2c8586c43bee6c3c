#pragma once
// The bytes of output lines collected for one write. Unlike a string, room that is asked for is not filled
// first: a line is encoded straight into it and only what was written counts.

#include <cstddef>
#include <cstring>
#include <memory>

namespace tallivor {

class OutputBlock {
public:
    // Returns where to write up to `bytes` bytes; commit() says how many were written.
    char* room(std::size_t bytes)
    {
        if (bytes > m_capacity - m_size) {
            std::size_t capacity = m_capacity == 0 ? 1 << 17 : 2 * m_capacity;
            while (capacity - m_size < bytes) {
                capacity *= 2;
            }
            std::unique_ptr<char[]> grown(new char[capacity]);
            if (m_size != 0) {
                std::memcpy(grown.get(), m_bytes.get(), m_size);
            }
            m_bytes = std::move(grown);
            m_capacity = capacity;
        }
        return m_bytes.get() + m_size;
    }

    // Takes the bytes written from room() up to `end` into the block.
    void commit(const char* end) { m_size = static_cast<std::size_t>(end - m_bytes.get()); }

    // Appends `count` copies of one byte.
    void append(std::size_t count, char byte)
    {
        char* at = room(count);
        std::memset(at, byte, count);
        commit(at + count);
    }

    // The bytes collected.
    const char* data() const { return m_bytes.get(); }

    // The number of bytes collected.
    std::size_t size() const { return m_size; }

    // Drops the bytes after the first `size`.
    void truncate(std::size_t size) { m_size = size < m_size ? size : m_size; }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace tallivor
