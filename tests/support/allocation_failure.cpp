/*
 * Replaces the program's global operator new and delete, so that while a guard is armed, large
 * requests from other threads fail.
 */
#include "support/allocation_failure.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

std::atomic<std::size_t> failFrom{0}; // 0: disarmed
std::thread::id armedBy;

} // namespace

namespace quarvex::testing_support {

LargeAllocationFailure::LargeAllocationFailure(std::size_t bytes) {
    // Stored before the limit, so a thread that sees the limit also sees the owner.
    armedBy = std::this_thread::get_id();
    failFrom = bytes;
}

LargeAllocationFailure::~LargeAllocationFailure() {
    failFrom = 0;
}

} // namespace quarvex::testing_support

void* operator new(std::size_t size) {
    const std::size_t limit = failFrom.load();
    if (limit != 0 && size >= limit && std::this_thread::get_id() != armedBy)
        throw std::bad_alloc();
    // A zero-size request must still yield a non-null pointer.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
