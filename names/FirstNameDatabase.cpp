#include "names/FirstNameDatabase.h"
#include "names/FirstNameIndex.h"
#include "names/FirstNameTableFormat.h"
#include "names/LookupDigest.h"
#include "names/OwnFirstNames.h"
#include "names/RecentWordResults.h"
#include "names/Utf8.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace tallivor {

namespace {

constexpr std::size_t slotBytes = 17;
constexpr std::size_t letterOffset = 16;

// Set on a letter that came from the own names, so that the answers remembered for recent words keep where they
// came from; letters are ASCII and never carry it themselves.
constexpr char ownMark = static_cast<char>(0x80);

std::optional<char> withoutMark(std::optional<char> letter)
{
    if (letter) {
        *letter = static_cast<char>(*letter & 0x7F);
    }
    return letter;
}

std::uint64_t digestHead(const LookupDigestBytes& digest)
{
    std::uint64_t head = 0;
    std::memcpy(&head, digest.data(), 8);
    return head;
}

// Digests with their letters, by open addressing on the digest itself: MD5 output is already uniformly spread,
// so its first eight bytes serve as the hash. Each slot packs the 16 digest bytes and the letter into 17 bytes,
// so that a probe touches one cache line; a slot with letter 0 is free.
struct DigestSlots {
    std::vector<std::uint8_t> slots; // capacity * slotBytes
    std::size_t capacity = 0;
    std::size_t count = 0;

    const std::uint8_t* slot(std::size_t i) const { return slots.data() + i * slotBytes; }
    std::uint8_t* slot(std::size_t i) { return slots.data() + i * slotBytes; }

    // Makes room for `expected` entries at a load factor of at most 3/4.
    void reserve(std::size_t expected)
    {
        std::size_t wanted = 16;
        while (wanted * 3 < expected * 4) {
            wanted <<= 1;
        }
        if (wanted <= capacity) {
            return;
        }
        std::vector<std::uint8_t> old(wanted * slotBytes, 0);
        old.swap(slots);
        const std::size_t oldCapacity = capacity;
        capacity = wanted;
        count = 0;
        for (std::size_t i = 0; i < oldCapacity; ++i) {
            const std::uint8_t* entry = old.data() + i * slotBytes;
            if (entry[letterOffset] != 0) {
                LookupDigestBytes digest;
                std::memcpy(digest.data(), entry, digest.size());
                place(digest, static_cast<char>(entry[letterOffset]));
            }
        }
    }

    // Returns the slot holding the digest or the free slot where it belongs.
    std::size_t probe(const LookupDigestBytes& digest) const
    {
        const std::size_t mask = capacity - 1;
        std::size_t i = digestHead(digest) & mask;
        while (slot(i)[letterOffset] != 0 && std::memcmp(slot(i), digest.data(), digest.size()) != 0) {
            i = (i + 1) & mask;
        }
        return i;
    }

    void place(const LookupDigestBytes& digest, char letter)
    {
        std::uint8_t* entry = slot(probe(digest));
        if (entry[letterOffset] == 0) {
            std::memcpy(entry, digest.data(), digest.size());
            ++count;
        }
        entry[letterOffset] = static_cast<std::uint8_t>(letter);
    }

    void insert(const LookupDigestBytes& digest, char letter)
    {
        if ((count + 1) * 4 > capacity * 3) {
            reserve(count + 1 > 16 ? 2 * (count + 1) : 16);
        }
        place(digest, letter);
    }

    std::optional<char> find(const LookupDigestBytes& digest) const
    {
        if (count == 0) {
            return std::nullopt;
        }
        const std::uint8_t* entry = slot(probe(digest));
        if (entry[letterOffset] == 0) {
            return std::nullopt;
        }
        return static_cast<char>(entry[letterOffset]);
    }
};

} // namespace

struct FirstNameDatabase::Impl {
    std::uint64_t version = NewTableVersion(); // a new one after every change of the content
    DigestSlots own;            // the user's own names, searched first
    FirstNameIndexView index;   // the attached index, searched next
    DigestSlots table;          // records loaded or inserted, searched last
    std::shared_ptr<const FirstNameDatabase> lastNameCultures;

    bool empty() const { return own.count == 0 && index.size() == 0 && table.count == 0; }

    // The letter stored for a digest; an answer of the own names carries ownMark.
    std::optional<char> find(const LookupDigestBytes& digest) const
    {
        if (const std::optional<char> letter = own.find(digest)) {
            return static_cast<char>(*letter | ownMark);
        }
        if (const std::optional<char> letter = index.find(digest)) {
            return letter;
        }
        return table.find(digest);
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

FirstNameLoadResult FirstNameDatabase::load(std::span<const std::uint8_t> block, std::stop_token stop)
{
    FirstNameLoadResult result;
    std::string records;
    try {
        if (!DecompressFirstNameTable(block, records, stop)) {
            return result;
        }
        const std::size_t n = records.size() / FirstNameRecordSize;
        m_impl->table.reserve(m_impl->table.count + n);
        for (std::size_t i = 0; i < n; ++i) {
            const char* record = records.data() + i * FirstNameRecordSize;
            LookupDigestBytes digest;
            // A key that is not 32 upper-case hex digits can never equal a lookup key.
            if (HexToDigest(std::string_view(record, 32), digest) && record[32] != 0) {
                m_impl->table.insert(digest, record[32]);
            }
        }
        m_impl->version = NewTableVersion();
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
        m_impl->table.insert(digest, letter);
        m_impl->version = NewTableVersion();
    }
}

std::optional<char> FirstNameDatabase::findKey(std::string_view key) const
{
    LookupDigestBytes digest;
    if (!m_impl || !HexToDigest(key, digest)) {
        return std::nullopt;
    }
    return withoutMark(m_impl->find(digest));
}

std::optional<char> FirstNameDatabase::FindFirstName(std::u16string_view word) const
{
    return withoutMark(findMarked(word));
}

std::optional<FoundFirstName> FirstNameDatabase::FindFirstNameWithSource(std::u16string_view word) const
{
    const std::optional<char> letter = findMarked(word);
    if (!letter) {
        return std::nullopt;
    }
    return FoundFirstName{static_cast<char>(*letter & 0x7F),
                          (*letter & ownMark) != 0 ? FirstNameSource::OwnList : FirstNameSource::Table};
}

void FirstNameDatabase::setOwnFirstNames(const std::vector<OwnFirstName>& names)
{
    if (!m_impl) {
        return;
    }
    DigestSlots own;
    own.reserve(names.size());
    for (const OwnFirstName& name : names) {
        bool empty = false;
        const LookupDigestBytes digest = LookupDigest(Utf8ToUtf16(name.name), &empty);
        if (!empty && name.letter != 0) {
            own.insert(digest, name.letter);
        }
    }
    m_impl->own = std::move(own);
    m_impl->version = NewTableVersion();
}

std::size_t FirstNameDatabase::ownSize() const
{
    return m_impl ? m_impl->own.count : 0;
}

std::optional<char> FirstNameDatabase::findMarked(std::u16string_view word) const
{
    if (!m_impl || m_impl->empty()) {
        return std::nullopt;
    }
    if (const std::optional<char> letter = findWholeWord(word)) {
        return letter;
    }
    const std::size_t hyphen = word.find(u'-');
    if (hyphen == std::u16string_view::npos) {
        return std::nullopt;
    }
    const std::u16string_view head = word.substr(0, hyphen);
    // A head whose normal form is empty finds nothing. When the empty form is no key of the table, the whole-word
    // lookup of the head (remembered for the next double name) says the same.
    if (!findWholeWord(u"")) {
        return findWholeWord(head);
    }
    bool empty = false;
    const LookupDigestBytes digest = LookupDigest(head, &empty);
    if (empty) {
        return std::nullopt;
    }
    return m_impl->find(digest);
}

namespace {

// First names and last names of the words a list holds, about 1.8 MB: a slot that is not in the processor's
// cache still costs less than a digest and a lookup in the index, which is larger still.
constexpr std::size_t recentFirstNameSlots = 32768;

} // namespace

std::optional<char> FirstNameDatabase::findWholeWord(std::u16string_view word) const
{
    // Per thread: several threads may look up in one table at the same time. On the heap, made on first use:
    // threads that never look up carry nothing.
    thread_local RecentWordResultsPointer<RecentWordResults<std::optional<char>, recentFirstNameSlots>> recent;
    if (!recent) {
        recent = MakeRecentWordResults<RecentWordResults<std::optional<char>, recentFirstNameSlots>>();
    }
    if (const std::optional<char>* known = recent->find(m_impl->version, word)) {
        return *known;
    }
    const std::optional<char> letter = m_impl->find(LookupDigest(word));
    recent->remember(m_impl->version, word, letter);
    return letter;
}

FirstNameLoadResult FirstNameDatabase::attachIndex(std::span<const std::uint8_t> index)
{
    FirstNameLoadResult result;
    if (m_impl && m_impl->index.attach(index)) {
        result.records = m_impl->index.recordCount();
    }
    if (m_impl) {
        m_impl->version = NewTableVersion();
    }
    return result;
}

std::size_t FirstNameDatabase::size() const
{
    return m_impl ? m_impl->table.count + m_impl->index.size() : 0;
}

void FirstNameDatabase::setLastNameCultures(FirstNameDatabase cultures)
{
    if (m_impl) {
        m_impl->lastNameCultures = std::make_shared<const FirstNameDatabase>(std::move(cultures));
    }
}

std::uint64_t FirstNameDatabase::contentVersion() const
{
    return m_impl ? m_impl->version : 0;
}

const FirstNameDatabase* FirstNameDatabase::lastNameCultures() const
{
    return m_impl ? m_impl->lastNameCultures.get() : nullptr;
}

std::size_t FirstNameDatabase::memoryUsage() const
{
    return m_impl ? sizeof(Impl) + m_impl->table.slots.capacity() + m_impl->own.slots.capacity() : 0;
}

} // namespace tallivor
