#include "workbook/run/HeapForLargeLists.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace tallivor {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
// Address space taken for the heap at once (not memory: a page counts only when touched). A full sheet of a
// million rows needs about 400 MB.
constexpr int kHeapReserve = 1 << 30;
// How far the heap grows beyond the reserve in one step.
constexpr int kLaterGrowth = 64 << 20;

} // namespace

void PrepareHeapForLargeLists()
{
    // A run allocates and frees buffers of megabytes again and again (inflated parts, pieces of the saved part,
    // blocks of rows). Mapped one by one, each would be faulted in page by page every time; from the heap they
    // are reused. A first touch of a page is a fault, and faults are dear, in virtual machines most of all.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    // Memory given back to the system would leave the huge-page advice behind when the heap grows again.
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_TOP_PAD, kHeapReserve);
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Larger than any room left at the heap's top, so the heap grows now, by the reserve.
    // (Through a volatile pointer: a compiler may drop an allocation nobody uses.)
    void* volatile growth = std::malloc(4 << 20);
    std::free(growth);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    mallopt(M_TOP_PAD, kLaterGrowth);
    const std::uintptr_t begin = (before + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = after & ~(kHugePage - 1);
    // Advice only: where transparent huge pages are off, or the heap could not grow, nothing changes.
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace tallivor
