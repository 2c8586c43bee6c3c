#pragma once
// A small memory of recent word lookups, for one thread. Lists repeat the same first names and last names on
// row after row; remembering an answer saves working it out again (for a first name: the normal form, the
// digest and two cache misses in the table).

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tallivor {

// Returns a number no table state had before: a table takes a new one whenever its content changes, so that
// remembered answers of the old content are never given for the new.
inline std::uint64_t NewTableVersion()
{
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Frees what MakeRecentWordResults made.
struct RecentWordResultsDeleter {
    template <typename Results>
    void operator()(Results* results) const
    {
        results->~Results();
        std::free(results);
    }
};

template <typename Results>
using RecentWordResultsPointer = std::unique_ptr<Results, RecentWordResultsDeleter>;

// Makes a memory of recent results. A large one is placed on huge pages where the system offers them: its slots
// are read at random, and with small pages nearly every read would also miss the address translation cache.
template <typename Results>
RecentWordResultsPointer<Results> MakeRecentWordResults()
{
    constexpr std::size_t hugePage = std::size_t{2} << 20;
    const bool large = sizeof(Results) >= hugePage / 2;
    const std::size_t alignment = large ? hugePage : alignof(Results);
    const std::size_t bytes = (sizeof(Results) + alignment - 1) / alignment * alignment;
    void* memory = std::aligned_alloc(alignment, bytes);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (large) {
        // Only advice: without huge pages the memory works all the same.
        madvise(memory, bytes, MADV_HUGEPAGE);
    }
#endif
    return RecentWordResultsPointer<Results>(new (memory) Results());
}

// Direct-mapped: one slot per hash value, a new word overwrites the slot. Only short words are remembered. The
// size is a trade: more slots remember more words, but a slot that must come from memory costs time too.
template <typename Result, std::size_t slotCount>
class RecentWordResults {
public:
    static constexpr std::size_t longestWord = 22;

    // Returns the remembered answer for `word` in the table of `version`, or nullptr when there is none.
    const Result* find(std::uint64_t version, std::u16string_view word) const
    {
        if (word.size() > longestWord) {
            return nullptr;
        }
        const Slot& slot = m_slots[slotOf(version, word)];
        if (slot.version != version || slot.length != word.size() ||
            std::memcmp(slot.word.data(), word.data(), word.size() * sizeof(char16_t)) != 0) {
            return nullptr;
        }
        return &slot.result;
    }

    // Remembers the answer for `word` (a word too long to remember is left out).
    void remember(std::uint64_t version, std::u16string_view word, const Result& result)
    {
        if (word.size() > longestWord) {
            return;
        }
        Slot& slot = m_slots[slotOf(version, word)];
        slot.version = version;
        slot.length = static_cast<std::uint8_t>(word.size());
        std::copy(word.begin(), word.end(), slot.word.begin());
        slot.result = result;
    }

private:
    static_assert((slotCount & (slotCount - 1)) == 0, "the slot count is a power of two");

    // Aligned to the processor's cache line: a slot that straddled two lines would cost two loads from memory.
    struct alignas(64) Slot {
        std::uint64_t version = 0; // no table has version 0
        std::array<char16_t, longestWord> word{};
        std::uint8_t length = 0;
        Result result{};
    };

    // The version takes part: the analysis asks two tables (first names, last-name cultures) for the same words.
    // Four units are mixed in at a time: the hash is on the path of every lookup.
    static std::size_t slotOf(std::uint64_t version, std::u16string_view word)
    {
        constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15u;
        std::uint64_t hash = (version * multiplier) ^ word.size();
        std::size_t i = 0;
        for (; i + 4 <= word.size(); i += 4) {
            std::uint64_t units = 0;
            std::memcpy(&units, word.data() + i, sizeof units);
            hash = (hash ^ units) * multiplier;
            hash ^= hash >> 29;
        }
        for (; i < word.size(); ++i) {
            hash = (hash ^ word[i]) * multiplier;
        }
        hash ^= hash >> 32;
        return static_cast<std::size_t>(hash) & (slotCount - 1);
    }

    std::array<Slot, slotCount> m_slots;
};

} // namespace tallivor
