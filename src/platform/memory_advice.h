#pragma once

#include <cstddef>

// Large buffers on huge pages. Each page of fresh memory costs a fault on its first write, and on a
// virtual machine such a fault costs microseconds: a buffer of many megabytes filled on 4 kB pages spends
// more time faulting than being filled. On 2 MB pages it faults 512 times less often.
namespace quarvex {

inline constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

// Asks the system to back the pages of a buffer not yet written with huge pages where it can. Buffers too
// small to hold a huge page, and systems without the advice, are left as they are.
void adviseHugePages(const void* data, std::size_t bytes);

// A capacity of at least `count` elements of `elementSize` bytes for a heap buffer that huge pages can
// cover whole: a large block of whole huge pages less the heap's own few bytes is mapped on its own by
// the C library, starting on a huge-page boundary where the system aligns mappings of such lengths.
// Small counts are returned as they are.
std::size_t hugePageCapacity(std::size_t count, std::size_t elementSize);

} // namespace quarvex
