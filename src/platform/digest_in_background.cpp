/*
 * Runs the digest on a jthread that shares one record with the object; take() joins before reading
 * that record, so it needs no lock.
 */
#include "platform/digest_in_background.h"

#include <utility>

namespace quarvex {

DigestInBackground::DigestInBackground(std::shared_ptr<const void> keeper, std::string_view bytes)
    : taking_(std::make_shared<Taking>(Taking{std::move(keeper), bytes, std::nullopt, nullptr})) {
    thread_ = std::jthread([taking = taking_](std::stop_token stop) {
        try {
            taking->digest = digestBytes(taking->bytes, stop);
        } catch (...) {
            // An exception that left the thread's function would end the program, so take()
            // rethrows it instead.
            taking->failure = std::current_exception();
        }
        taking->bytes = {};
        taking->keeper.reset();
    });
}

FileDigest DigestInBackground::take() {
    // A second call finds the thread already joined and returns the same digest.
    if (thread_.joinable())
        thread_.join();
    if (taking_->failure)
        std::rethrow_exception(taking_->failure);
    return *taking_->digest;
}

} // namespace quarvex
