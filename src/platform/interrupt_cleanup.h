#pragma once

#include <csignal>
#include <string>

namespace quarvex {

// Makes SIGINT, SIGTERM, SIGHUP and SIGQUIT remove the temporary files of the writes in progress, after
// which the program ends by the signal as it would have without this (the shell sees 130, 143, 129 or 131). A signal
// that the program was started with ignored stays ignored. Called once, at the start of the program.
void installInterruptCleanup();

// A temporary file that an interrupting signal removes for as long as this lives. Paths are kept in
// storage set aside beforehand, so that the signal handler touches no lock and no allocation.
class RemovedOnInterrupt {
public:
    explicit RemovedOnInterrupt(const std::string& path);
    RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
    RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;
    ~RemovedOnInterrupt();

private:
    int slot_ = -1;
};

// The interrupting signals wait for as long as this lives, for a temporary file to be created and registered
// as one step.
class InterruptsHeld {
public:
    InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;
    ~InterruptsHeld();

private:
    sigset_t previous_{};
};

} // namespace quarvex
