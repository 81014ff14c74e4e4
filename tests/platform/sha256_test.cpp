#include "platform/digest_in_background.h"
#include "platform/sha256.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace quarvex {
namespace {

struct Vector {
    const char* name;
    std::string message;
    const char* digest;
};

// The examples published with the standard, and lengths around the 56-byte point where the length no
// longer fits in the last block.
const Vector kVectors[] = {
    {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"896 bits",
     "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {"a million a", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    {"55 bytes", std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {"56 bytes", std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {"64 bytes", std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
};

TEST(Sha256, GivesThePublishedDigestsWithTheSizeOfTheBytes) {
    for (const Vector& vector : kVectors) {
        const FileDigest digest = digestBytes(vector.message);
        EXPECT_EQ(digest.sha256, vector.digest) << vector.name;
        EXPECT_EQ(digest.size, vector.message.size()) << vector.name;
    }
}

TEST(Sha256, GivesNothingOnceAStopIsAskedFor) {
    std::stop_source stop;
    EXPECT_TRUE(digestBytes("abc", stop.get_token()).has_value());
    stop.request_stop();
    EXPECT_FALSE(digestBytes("abc", stop.get_token()).has_value());
}

// Several megabytes, so that the digest runs over more than one stretch between its looks at a stop.
TEST(DigestInBackground, GivesTheDigestOfTheBytesAndThenLetsThemGo) {
    auto bytes = std::make_shared<const std::string>(std::string(5'000'000, 'q') + "end");
    const std::weak_ptr<const std::string> watched = bytes;
    DigestInBackground digest(bytes, *bytes);
    const FileDigest expected = digestBytes(*bytes);
    bytes.reset();
    const FileDigest taken = digest.take();
    EXPECT_EQ(taken.sha256, expected.sha256);
    EXPECT_EQ(taken.size, expected.size);
    EXPECT_TRUE(watched.expired());
    // Taken again, it is the same.
    EXPECT_EQ(digest.take().sha256, expected.sha256);
}

TEST(DigestInBackground, MovedOrGivenUpKeepsTheBytesAliveAsLongAsItReadsThem) {
    auto bytes = std::make_shared<const std::string>(std::string(20'000'000, 'r'));
    const std::weak_ptr<const std::string> watched = bytes;
    std::optional<DigestInBackground> digest(std::in_place, bytes, *bytes);
    bytes.reset();
    DigestInBackground moved = std::move(*digest);
    digest.reset();
    EXPECT_EQ(moved.take().sha256, digestBytes(std::string(20'000'000, 'r')).sha256);
    // One that is dropped before its digest is taken stops and lets its bytes go.
    bytes = std::make_shared<const std::string>(std::string(20'000'000, 's'));
    const std::weak_ptr<const std::string> dropped = bytes;
    digest.emplace(bytes, *bytes);
    bytes.reset();
    digest.reset();
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(watched.expired());
}

} // namespace
} // namespace quarvex
