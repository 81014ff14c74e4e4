#pragma once

#include <cstddef>

namespace quarvex::testing_support {

// While alive, every allocation of at least `bytes` made on a thread other than the one that created
// the guard throws std::bad_alloc, as it would with memory exhausted. Link allocation_failure.cpp.
class LargeAllocationFailure {
public:
    explicit LargeAllocationFailure(std::size_t bytes);
    LargeAllocationFailure(const LargeAllocationFailure&) = delete;
    LargeAllocationFailure& operator=(const LargeAllocationFailure&) = delete;
    ~LargeAllocationFailure();
};

} // namespace quarvex::testing_support
