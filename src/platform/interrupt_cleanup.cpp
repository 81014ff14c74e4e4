#include "platform/interrupt_cleanup.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>
#include <pthread.h>
#include <unistd.h>

namespace quarvex {

// One write in progress: its temporary file's path, which the handler may read once the slot is armed.
struct InterruptSlot {
    std::atomic<int> state;
    char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots' states");

} // namespace quarvex

// The program writes one file at a time; a few more slots leave room for a write inside a write. A write
// that finds them all taken goes on without the cleanup rather than fail.
//
// One table for the whole process: the program exports it (interrupt_cleanup.list), so that the copies of
// this layer inside the modules it loads register their temporary files where the program's handler looks.
extern "C" {
__attribute__((visibility("default"))) quarvex::InterruptSlot quarvex_interrupt_slots[16];
}

namespace quarvex {

namespace {

enum SlotState : int { Free, Filling, Armed };

auto& slots = quarvex_interrupt_slots;

// A closed terminal (SIGHUP) and a quit from the keyboard (SIGQUIT) end the program as an interrupt does.
constexpr int kInterruptingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

sigset_t interruptingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kInterruptingSignals)
        sigaddset(&signals, signal);
    return signals;
}

extern "C" void removeTemporariesAndEnd(int signal) {
    for (InterruptSlot& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) == Armed)
            ::unlink(slot.path);
    }
    // The signal stays blocked until the handler returns; it then ends the program with its default action.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    ::raise(signal);
}

} // namespace

void installInterruptCleanup() {
    struct sigaction cleanup {};
    cleanup.sa_handler = removeTemporariesAndEnd;
    cleanup.sa_mask = interruptingSignals();
    for (const int signal : kInterruptingSignals) {
        struct sigaction current {};
        ::sigaction(signal, nullptr, &current);
        // A program started in the background with nohup, or by a shell without job control, keeps
        // ignoring the signals it was told to ignore.
        if (current.sa_handler != SIG_IGN)
            ::sigaction(signal, &cleanup, nullptr);
    }
}

RemovedOnInterrupt::RemovedOnInterrupt(const std::string& path) {
    if (path.size() >= PATH_MAX)
        return; // such a path could not have been created
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        int expected = Free;
        if (slots[i].state.compare_exchange_strong(expected, Filling, std::memory_order_acquire)) {
            std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
            slots[i].state.store(Armed, std::memory_order_release);
            slot_ = static_cast<int>(i);
            return;
        }
    }
}

RemovedOnInterrupt::~RemovedOnInterrupt() {
    if (slot_ >= 0)
        slots[static_cast<std::size_t>(slot_)].state.store(Free, std::memory_order_release);
}

InterruptsHeld::InterruptsHeld() {
    const sigset_t signals = interruptingSignals();
    ::pthread_sigmask(SIG_BLOCK, &signals, &previous_);
}

InterruptsHeld::~InterruptsHeld() {
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

} // namespace quarvex
