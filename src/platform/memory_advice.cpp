#include "platform/memory_advice.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace quarvex {

namespace {

// The heap's bookkeeping within a block, rounded up generously; a little too much costs nothing.
constexpr std::size_t kHeapOverhead = 64;

#ifdef __linux__
// MADV_COLLAPSE, which the C library's headers do not name yet.
constexpr int kCollapseAdvice = 25;
#endif

} // namespace

void adviseHugePages(const void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes < kHugePageSize)
        return;
    // Outward to whole pages: the page that holds the heap's header belongs to the same block, and
    // advice on a whole mapping leaves it in one piece, each of its huge-page spans eligible.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes + page - 1) / page * page;
    // Only hints: where they are refused, the buffer keeps its small pages.
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    // The heap wrote its header before the advice, so the first span already has a small page and
    // would stay on small pages: it is turned into a huge page now (Linux 6.1 on).
    const auto firstSpan = reinterpret_cast<std::uintptr_t>(data) / kHugePageSize * kHugePageSize;
    if (firstSpan >= begin && firstSpan + kHugePageSize <= end)
        ::madvise(reinterpret_cast<void*>(firstSpan), kHugePageSize, kCollapseAdvice);
#else
    (void)data;
    (void)bytes;
#endif
}

std::size_t hugePageCapacity(std::size_t count, std::size_t elementSize) {
    if (elementSize == 0 || count > (SIZE_MAX - kHugePageSize) / elementSize)
        return count;
    const std::size_t bytes = count * elementSize;
    if (bytes < 2 * kHugePageSize)
        return count;
    const std::size_t block = (bytes + kHeapOverhead + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
    return (block - kHeapOverhead) / elementSize;
}

} // namespace quarvex
