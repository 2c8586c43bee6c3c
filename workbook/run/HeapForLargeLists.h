#pragma once
// Preparing the process heap for lists of many thousand rows. Qt-free.

namespace tallivor {

// Sets the heap up for large lists: buffers of megabytes stay in the heap when freed, so they are mapped once,
// and the heap asks the kernel for huge pages where the system grants them on request, so that one page fault
// maps 2 MiB instead of 4 KiB. Call first thing in main(), before threads start; harmless where none of it is
// available.
void PrepareHeapForLargeLists();

} // namespace tallivor
