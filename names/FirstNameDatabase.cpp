#include "names/FirstNameDatabase.h"
#include "names/FirstNameTableFormat.h"
#include "names/LookupDigest.h"

#include <cstring>
#include <new>
#include <vector>

namespace tallivor {

namespace {

// Open addressing on the digest itself: MD5 output is already uniformly spread, so its first eight
// bytes serve as the hash. A slot with letter 0 is free.
struct Slot {
    std::uint64_t head;
    std::uint64_t tail;
};

void splitDigest(const LookupDigestBytes& digest, std::uint64_t& head, std::uint64_t& tail)
{
    std::memcpy(&head, digest.data(), 8);
    std::memcpy(&tail, digest.data() + 8, 8);
}

} // namespace

struct FirstNameDatabase::Impl {
    std::vector<Slot> slots;
    std::vector<char> letters;
    std::size_t count = 0;

    std::size_t mask() const { return slots.size() - 1; }

    // Makes room for `expected` entries at a load factor of at most 3/4.
    void reserve(std::size_t expected)
    {
        std::size_t capacity = 16;
        while (capacity * 3 < expected * 4) {
            capacity <<= 1;
        }
        if (capacity <= slots.size()) {
            return;
        }
        std::vector<Slot> oldSlots(capacity);
        std::vector<char> oldLetters(capacity, 0);
        oldSlots.swap(slots);
        oldLetters.swap(letters);
        count = 0;
        for (std::size_t i = 0; i < oldSlots.size(); ++i) {
            if (oldLetters[i] != 0) {
                place(oldSlots[i], oldLetters[i]);
            }
        }
    }

    // Returns the slot holding the digest or the free slot where it belongs.
    std::size_t probe(std::uint64_t head, std::uint64_t tail) const
    {
        std::size_t i = head & mask();
        while (letters[i] != 0 && (slots[i].head != head || slots[i].tail != tail)) {
            i = (i + 1) & mask();
        }
        return i;
    }

    void place(const Slot& slot, char letter)
    {
        const std::size_t i = probe(slot.head, slot.tail);
        if (letters[i] == 0) {
            slots[i] = slot;
            ++count;
        }
        letters[i] = letter;
    }

    void insert(const LookupDigestBytes& digest, char letter)
    {
        if ((count + 1) * 4 > slots.size() * 3) {
            reserve(count + 1 > 16 ? 2 * (count + 1) : 16);
        }
        Slot slot;
        splitDigest(digest, slot.head, slot.tail);
        place(slot, letter);
    }

    const char* find(const LookupDigestBytes& digest) const
    {
        if (count == 0) {
            return nullptr;
        }
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        splitDigest(digest, head, tail);
        const std::size_t i = probe(head, tail);
        return letters[i] != 0 ? &letters[i] : nullptr;
    }
};

FirstNameDatabase::FirstNameDatabase() : m_impl(new Impl) {}

FirstNameDatabase::~FirstNameDatabase()
{
    delete m_impl;
}

FirstNameDatabase::FirstNameDatabase(FirstNameDatabase&& other) noexcept : m_impl(other.m_impl)
{
    other.m_impl = new (std::nothrow) Impl;
}

FirstNameDatabase& FirstNameDatabase::operator=(FirstNameDatabase&& other) noexcept
{
    std::swap(m_impl, other.m_impl);
    return *this;
}

FirstNameLoadResult FirstNameDatabase::load(std::span<const std::uint8_t> block)
{
    FirstNameLoadResult result;
    std::string records;
    try {
        if (!DecompressFirstNameTable(block, records)) {
            return result;
        }
        const std::size_t n = records.size() / FirstNameRecordSize;
        m_impl->reserve(m_impl->count + n);
        for (std::size_t i = 0; i < n; ++i) {
            const char* record = records.data() + i * FirstNameRecordSize;
            LookupDigestBytes digest;
            // A key that is not 32 upper-case hex digits can never equal a lookup key.
            if (HexToDigest(std::string_view(record, 32), digest) && record[32] != 0) {
                m_impl->insert(digest, record[32]);
            }
        }
        result.records = n;
    } catch (const std::bad_alloc&) {
        *m_impl = Impl{};
        result.allocationFailed = true;
    }
    return result;
}

void FirstNameDatabase::insert(std::string_view key, char letter)
{
    LookupDigestBytes digest;
    if (letter != 0 && HexToDigest(key, digest)) {
        m_impl->insert(digest, letter);
    }
}

std::optional<char> FirstNameDatabase::findKey(std::string_view key) const
{
    LookupDigestBytes digest;
    if (!m_impl || !HexToDigest(key, digest)) {
        return std::nullopt;
    }
    if (const char* letter = m_impl->find(digest)) {
        return *letter;
    }
    return std::nullopt;
}

std::optional<char> FirstNameDatabase::FindFirstName(std::u16string_view word) const
{
    if (!m_impl || m_impl->count == 0) {
        return std::nullopt;
    }
    if (const char* letter = m_impl->find(LookupDigest(word))) {
        return *letter;
    }
    const std::size_t hyphen = word.find(u'-');
    if (hyphen == std::u16string_view::npos) {
        return std::nullopt;
    }
    bool empty = false;
    const LookupDigestBytes digest = LookupDigest(word.substr(0, hyphen), &empty);
    if (empty) {
        return std::nullopt;
    }
    if (const char* letter = m_impl->find(digest)) {
        return *letter;
    }
    return std::nullopt;
}

std::size_t FirstNameDatabase::size() const
{
    return m_impl ? m_impl->count : 0;
}

std::size_t FirstNameDatabase::memoryUsage() const
{
    return m_impl ? sizeof(Impl) + m_impl->slots.capacity() * sizeof(Slot) + m_impl->letters.capacity() : 0;
}

} // namespace tallivor
