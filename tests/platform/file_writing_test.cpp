/*
 * Checks two ways of writing a file, from a string and through a producer that fills a temporary
 * file, mostly by running both over the same cases with writeWith and failureOf. An ordinary file
 * must end up either wholly new or untouched, while pipes, devices and files with several names
 * are written in place. Scoped hooks stand in for the system's write and sync and for the moment
 * between check and open, which lets a test play a full disk, an interruption or a swap. Links and
 * files planted in shared folders must be refused. Cases that need another owner are skipped
 * without root, and signals go to a child process.
 */
#include "platform/errors.h"
#include "platform/file_writing.h"
#include "platform/interrupt_cleanup.h"
#include "platform/output_target.h"
#include "support/signal_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quarvex {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string rather than an
// error, so a missing file shows up as a mismatch with the expected text. Don't use it on a pipe,
// where it would wait for a writer.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The two ways of writing a file, run over the same cases.
enum class Writer { Whole, Atomically };
// A test that loops over both writers does so in one folder, so each round has to put back the
// state it starts from.
const Writer kWriters[] = {Writer::Whole, Writer::Atomically};

const char* nameOf(Writer writer) {
    return writer == Writer::Whole ? "writeWholeFile" : "writeFileAtomically";
}

// Gives both writers the same bytes to write. The stream in the producer is a temporary object,
// closed at the end of its statement, so the content has reached the file before the producer
// returns.
void writeWith(Writer writer, const std::string& path, const std::string& content) {
    if (writer == Writer::Whole)
        writeWholeFile(path, content);
    else
        writeFileAtomically(
            path, [&](const std::string& temporary) { std::ofstream(temporary, std::ios::binary) << content; });
}

// The message of the FileError that writing throws; nothing when it succeeds.
std::optional<std::string> failureOf(Writer writer, const std::string& path, const std::string& content) {
    // Catches FileError and nothing else; an exception of another type goes on to the test and
    // fails it there.
    try {
        writeWith(writer, path, content);
        return std::nullopt;
    } catch (const FileError& error) {
        return error.message();
    }
}

// lstat looks at a link itself and not at what it leads to, which the link tests rely on to find a
// link's owner. If it fails, the expectation is recorded and the zeroed status is returned.
struct stat statusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// A user other than root, for the cases about other users' files and links.
constexpr uid_t kOtherUser = 65534;

// Gives each test an empty folder and removes it afterwards, so that counting the files in it
// shows a temporary file left behind.
class FileWritingTest : public testing::Test {
protected:
    FileWritingTest() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // The process in the name keeps apart the same test run from two build trees at once.
        folder = testing::TempDir() + "quarvex-writing-" + test->name() + "." + std::to_string(::getpid()) + "/";
        fs::remove_all(folder);
        // The name of a parameterised test contains a slash, as in
        // "BetweenCheckAndOpenIsRefused/FolderForAnotherFolder", so the path can be two folders
        // deep and its parent has to be made too.
        fs::create_directories(folder);
    }
    ~FileWritingTest() override {
        // With an error code remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // Counts the direct entries of any kind, hidden files, links and subfolders included, but not
    // what lies inside a subfolder.
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    // Ends in a slash, so names are appended directly, and parent_path() of it is the folder
    // itself without the slash.
    std::string folder;
};

// A disk that takes `room` more bytes, then reports itself full.
FileOutput fullDiskAfter(std::size_t room) {
    // The lambda is mutable because room shrinks from call to call. With room for 5, a call with
    // 10,000 bytes takes 5 and returns 5, and the next one fails with ENOSPC, so the writer meets
    // a short write before the error.
    return [room](int fd, const void* data, std::size_t size) mutable -> ssize_t {
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t taken = std::min(room, size);
        room -= taken;
        return ::write(fd, data, taken);
    };
}

TEST_F(FileWritingTest, AFullDiskLeavesTheExistingFileWholeAndNoTemporaryBehind) {
    const std::string path = folder + "report.csv";
    writeWholeFile(path, "the earlier report\r\n");
    // The disk fills up before the first byte, after a few bytes and after a larger part of the
    // 10,000, and the earlier report has to survive all three.
    for (const std::size_t room : {std::size_t{0}, std::size_t{5}, std::size_t{4096}}) {
        const ScopedFileOutput full(fullDiskAfter(room));
        try {
            writeWholeFile(path, std::string(10000, 'x'));
            FAIL() << "no error with room for " << room;
        } catch (const FileError& error) {
            EXPECT_EQ(error.message(), "Cannot write file \"" + path + "\". No space left on device");
        }
        EXPECT_EQ(contentOf(path), "the earlier report\r\n");
        EXPECT_EQ(filesInFolder(), 1u);
    }
    // The full disk went away with its scope in the loop, so the same path can be written again
    // after the failures.
    writeWholeFile(path, "new");
    EXPECT_EQ(contentOf(path), "new");
}

TEST_F(FileWritingTest, ANewFileGetsTheUsualPermissions) {
    const std::string path = folder + "new.csv";
    writeWholeFile(path, "a");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the new file should have 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

TEST_F(FileWritingTest, ALinkStaysALinkToTheNewContent) {
    const std::string target = folder + "target.csv";
    const std::string link = folder + "link.csv";
    writeWholeFile(target, "old");
    fs::create_symlink(target, link);
    writeWholeFile(link, "new");
    // Both checks are needed: a rename over the link's own name would leave a plain file there and
    // the old content in the target.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contentOf(target), "new");
}

// Links may lead to links: relative ones, from a folder below and back, and absolute ones. The write goes
// through them all to the file, and every one stays a link.
TEST_F(FileWritingTest, AChainOfLinksLeadsTheWriteToItsFile) {
    fs::create_directories(folder + "sub");
    const std::string target = folder + "target.csv";
    // Each pair holds a link and the text stored in it. A relative text counts from the link's own
    // folder, so "../link3.csv" inside sub leads back up to the test's folder. The links can be
    // made in this order because a link may lead to a name that does not exist yet.
    const std::vector<std::pair<std::string, std::string>> links = {
        {folder + "link1.csv", "sub/link2.csv"},
        {folder + "sub/link2.csv", "../link3.csv"},
        {folder + "link3.csv", folder + "sub/link4.csv"},
        {folder + "sub/link4.csv", "./link5.csv"},
        {folder + "sub/link5.csv", target},
    };
    for (const auto& [link, to] : links)
        fs::create_symlink(to, link);
    for (const Writer writer : kWriters) {
        SCOPED_TRACE(nameOf(writer));
        writeWholeFile(target, "old");
        EXPECT_EQ(failureOf(writer, links.front().first, std::string("new by ") + nameOf(writer)), std::nullopt);
        EXPECT_EQ(contentOf(target), std::string("new by ") + nameOf(writer));
        // Compares the stored text, so a link made anew with another path to the same file would
        // be noticed too.
        for (const auto& [link, to] : links)
            EXPECT_EQ(fs::read_symlink(link), to) << link;
    }
}

TEST_F(FileWritingTest, ADeviceIsWrittenIntoNotReplaced) {
    writeWholeFile("/dev/null", "nothing");
    // A rename over the path, done by root, would leave a plain file at /dev/null for the whole
    // system.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(FileWritingTest, AFolderThatDoesNotExistIsACreateError) {
    try {
        writeWholeFile(folder + "missing/report.csv", "a");
        FAIL();
    } catch (const FileError& error) {
        // The text begins with "Cannot create", unlike the "Cannot write" of a failure while the
        // content is going out.
        EXPECT_EQ(error.message(),
                  "Cannot create file \"" + folder + "missing/report.csv\". No such file or directory");
    }
}

TEST_F(FileWritingTest, AFailingProducerLeavesTheExistingFileWhole) {
    const std::string path = folder + "book.xlsx";
    writeWholeFile(path, "kept");
    EXPECT_THROW(writeFileAtomically(path,
                                     [](const std::string& temporary) {
                                         // The stream is closed at the end of this statement, so a
                                         // half-written file really is on the disk when the
                                         // exception is thrown.
                                         std::ofstream(temporary) << "half";
                                         throw FileError("library failed");
                                     }),
                 FileError);
    EXPECT_EQ(contentOf(path), "kept");
    EXPECT_EQ(filesInFolder(), 1u);
}

// A temporary file that gained a second name while the producer had it could be changed through that name
// after it was checked: it is not put in the target's place.
TEST_F(FileWritingTest, AProducersFileWithASecondNameIsNotTaken) {
    const std::string path = folder + "book.xlsx";
    const std::string otherName = folder + "other-name";
    writeWholeFile(path, "kept");
    std::string temporary;
    const std::optional<std::string> failure = [&]() -> std::optional<std::string> {
        try {
            writeFileAtomically(path, [&](const std::string& given) {
                // Kept because the expected message names the temporary file, whose name is not
                // known beforehand.
                temporary = given;
                std::ofstream(given) << "new";
                fs::create_hard_link(given, otherName);
            });
            return std::nullopt;
        } catch (const FileError& error) {
            return error.message();
        }
    }();
    EXPECT_EQ(failure, "Cannot write file \"" + path + "\". \"" + temporary +
                           "\" was replaced while it was being opened: it is not written");
    EXPECT_EQ(contentOf(path), "kept");
    // A count of 1 shows that the target is not the file that other-name still leads to.
    EXPECT_EQ(statusOf(path).st_nlink, 1u);
    EXPECT_FALSE(fs::exists(temporary));
}

// A system that interrupts one write after `before` bytes have gone through, as a signal arriving then
// does; `interruptions` counts the interruptions given.
FileOutput interruptedOnceAfter(std::size_t before, int& interruptions) {
    return [before, &interruptions, written = std::size_t{0}](int fd, const void* data,
                                                              std::size_t size) mutable -> ssize_t {
        // `written` lives in the lambda and counts the bytes let through, while `interruptions`
        // belongs to the caller and must outlive the returned function.
        if (interruptions == 0 && written >= before) {
            ++interruptions;
            errno = EINTR;
            return -1;
        }
        // Until the interruption, a write is cut so that the total stops exactly at `before`. With
        // 5, the first large call takes 5 bytes, the second is interrupted and the third passes in
        // full; with 0, the very first call is interrupted.
        const ssize_t got = ::write(fd, data, interruptions == 0 ? std::min(size, before - written) : size);
        if (got > 0)
            written += static_cast<std::size_t>(got);
        return got;
    };
}

TEST_F(FileWritingTest, AnInterruptedWriteGoesOnToTheWholeContent) {
    const std::string path = folder + "report.csv";
    std::string content;
    // Makes 108,890 bytes in which the numbers keep changing, so a piece lost or repeated after
    // the interruption alters the content.
    for (int i = 0; i < 20000; ++i)
        content += std::to_string(i) + ",";
    for (const std::size_t before : {std::size_t{0}, std::size_t{5}}) {
        SCOPED_TRACE(before);
        writeWholeFile(path, "the earlier report");
        int interruptions = 0;
        {
            const ScopedFileOutput interrupting(interruptedOnceAfter(before, interruptions));
            EXPECT_EQ(failureOf(Writer::Whole, path, content), std::nullopt);
        }
        EXPECT_EQ(interruptions, 1);
        const std::string written = contentOf(path);
        EXPECT_EQ(written.size(), content.size());
        // Compared inside EXPECT_TRUE, so that a mismatch does not print both texts of over 100
        // KB; the sizes are compared by value above.
        EXPECT_TRUE(written == content);
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

TEST_F(FileWritingTest, AWriterThatTakesNothingIsAFullDiskAndKeepsTheExistingFile) {
    const std::string path = folder + "report.csv";
    writeWholeFile(path, "the earlier report");
    int calls = 0;
    {
        // Taking nothing, without a reason, is what a full disk does to some writes. A writer that went on
        // asking would get an input/output error at last instead of hanging.
        const ScopedFileOutput nothing([&calls](int, const void*, std::size_t) -> ssize_t {
            if (++calls > 1000) {
                errno = EIO;
                return -1;
            }
            // With errno at 0 the call gives no reason, so the "No space left on device" expected
            // below has to come from the writer itself.
            errno = 0;
            return 0;
        });
        const std::optional<std::string> failure = failureOf(Writer::Whole, path, "new");
        EXPECT_EQ(failure, "Cannot write file \"" + path + "\". No space left on device");
    }
    // One call means that a write that takes nothing is not tried again.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(contentOf(path), "the earlier report");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(FileWritingTest, TheTemporaryFileIsHiddenInTheTargetsFolder) {
    const std::string path = folder + "book.xlsx";
    std::string temporary;
    writeFileAtomically(path, [&](const std::string& given) {
        temporary = given;
        std::ofstream(given) << "content";
    });
    // A rename works only within one file system, which a temporary file beside the target
    // ensures.
    EXPECT_EQ(fs::path(temporary).parent_path(), fs::path(folder).parent_path());
    // rfind with position 0 tests just the start of the name, so this asks for a leading dot, the
    // target's name and another dot, whatever follows.
    EXPECT_EQ(fs::path(temporary).filename().string().rfind(".book.xlsx.", 0), 0u) << temporary;
    EXPECT_EQ(contentOf(path), "content");
    EXPECT_EQ(filesInFolder(), 1u);
}

// The rule for links in a folder everyone may write to, over the owners of the link, the folder and the
// one who follows it.
struct LinkRuleCase {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    uid_t follower;
    bool followed;
};

// A link is refused when its folder is both sticky and writable by everyone and the link belongs
// neither to the follower nor to the folder's owner. With folder owner 0, link owner 65534 and
// follower 1000, mode 01777 refuses it while 0777 and 01775 let it pass. Root as the follower gets
// no exception.
const LinkRuleCase kLinkRules[] = {
    {"OrdinaryFolder", 0755, 0, 65534, 1000, true},
    {"StickyButNotWritableByEveryone", 01775, 0, 65534, 1000, true},
    {"WritableByEveryoneButNotSticky", 0777, 0, 65534, 1000, true},
    {"SharedFolderLinkOfAnother", 01777, 0, 65534, 1000, false},
    {"SharedFolderLinkOfAnotherFollowedByRoot", 01777, 1000, 65534, 0, false},
    {"SharedFolderOwnLink", 01777, 0, 1000, 1000, true},
    {"SharedFolderLinkOfTheFoldersOwner", 01777, 65534, 65534, 1000, true},
};

// googletest finds this function by its argument's type and prints a failing case by name; without
// it, the report would show the bytes of the struct.
void PrintTo(const LinkRuleCase& rule, std::ostream* out) {
    *out << rule.name;
}

class LinkRuleTest : public testing::TestWithParam<LinkRuleCase> {};

TEST_P(LinkRuleTest, FollowsAsTheSystemWould) {
    const LinkRuleCase& rule = GetParam();
    // Both records are filled in by hand, so the rule is tested for any owner without root and
    // without touching the disk.
    struct stat link {};
    link.st_mode = S_IFLNK | 0777;
    link.st_uid = rule.linkOwner;
    struct stat folder {};
    folder.st_mode = S_IFDIR | rule.folderMode;
    folder.st_uid = rule.folderOwner;
    EXPECT_EQ(mayFollowLink(link, folder, rule.follower), rule.followed);
}

// The case names become part of the test names, where googletest takes letters, digits and
// underscores and wants no name twice.
INSTANTIATE_TEST_SUITE_P(Rules, LinkRuleTest, testing::ValuesIn(kLinkRules),
                         [](const testing::TestParamInfo<LinkRuleCase>& info) { return std::string(info.param.name); });

// Links in a sticky folder that everyone may write to, as /tmp is, leading to a file of the user's own.
struct SharedLinkCase {
    const char* name;
    uid_t folderOwner;
    std::vector<uid_t> linkOwners; // the first is the link written to, each leading to the next
    bool followed;
    bool toFolder = false; // the last link leads to the user's folder, and the path goes on into it
};

// The test runs as root, so owner 0 is the writer itself. In LinksOfTheFoldersOwnerAndOwn the
// first link passes because it belongs to the folder's owner and the second because it is the
// writer's own; one link that fits neither is enough to refuse the whole path.
const SharedLinkCase kSharedLinks[] = {
    {"LinkOfAnotherUser", 0, {kOtherUser}, false},
    {"OwnLinkLeadingToALinkOfAnotherUser", 0, {0, kOtherUser}, false},
    {"OwnLink", kOtherUser, {0}, true},
    {"LinkOfTheFoldersOwner", kOtherUser, {kOtherUser}, true},
    {"LinksOfTheFoldersOwnerAndOwn", kOtherUser, {kOtherUser, 0}, true},
    // The link is met on the way to the file rather than at its end.
    {"FolderLinkOfAnotherUser", 0, {kOtherUser}, false, true},
    {"OwnLinkLeadingToAFolderLinkOfAnotherUser", 0, {0, kOtherUser}, false, true},
    {"FolderLinkOfAnotherUserLeadingToAnOwnLink", 0, {kOtherUser, 0}, false, true},
    {"OwnFolderLink", 0, {0}, true, true},
    {"FolderLinkOfTheFoldersOwner", kOtherUser, {kOtherUser}, true, true},
};

void PrintTo(const SharedLinkCase& links, std::ostream* out) {
    *out << links.name;
}

class SharedLinkTest : public FileWritingTest, public testing::WithParamInterface<SharedLinkCase> {};

TEST_P(SharedLinkTest, IsFollowedOnlyWhenOwnOrTheFoldersOwners) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving links to another user takes root";
    const SharedLinkCase& links = GetParam();
    const std::string shared = folder + "shared/";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::chown(shared.c_str(), links.folderOwner, links.folderOwner), 0);
    // Lies outside the shared folder, so nothing but the links on the way can be the reason for a
    // refusal.
    const std::string victim = folder + "important.csv";
    std::vector<std::string> chain;
    for (std::size_t i = 0; i < links.linkOwners.size(); ++i)
        chain.push_back(shared + "link" + std::to_string(i) + ".csv");
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // Each link leads to the next, and the last one to the user's file or, for the folder
        // cases, to the folder that holds it.
        fs::create_symlink(i + 1 < chain.size() ? chain[i + 1] : links.toFolder ? folder : victim, chain[i]);
        // lchown changes the owner of the link itself, where chown would go through it to the
        // target.
        ASSERT_EQ(::lchown(chain[i].c_str(), links.linkOwners[i], links.linkOwners[i]), 0);
    }
    const std::string written = links.toFolder ? chain.front() + "/important.csv" : chain.front();
    for (const Writer writer : kWriters) {
        SCOPED_TRACE(nameOf(writer));
        writeWholeFile(victim, "the user's own file");
        const std::optional<std::string> failure = failureOf(writer, written, "planted content");
        if (links.followed) {
            EXPECT_EQ(failure, std::nullopt);
            EXPECT_EQ(contentOf(victim), "planted content");
        } else {
            // Finds the link the message should name. The refused cases have a folder owned by
            // root, so the first link of the other user is the one at fault: for owners {0,
            // kOtherUser} that is link1.csv and not the link1's own predecessor.
            const auto refused = std::find_if(chain.begin(), chain.end(), [](const std::string& link) {
                return statusOf(link).st_uid == kOtherUser;
            });
            EXPECT_EQ(failure, "Cannot write file \"" + written + "\". The link \"" + *refused +
                                   "\" belongs to another user and lies in a folder that everyone may write to: "
                                   "it is not followed");
            EXPECT_EQ(contentOf(victim), "the user's own file");
        }
        for (const std::string& link : chain)
            EXPECT_TRUE(fs::is_symlink(link)) << link;
    }
}

INSTANTIATE_TEST_SUITE_P(Links, SharedLinkTest, testing::ValuesIn(kSharedLinks),
                         [](const testing::TestParamInfo<SharedLinkCase>& info) {
                             return std::string(info.param.name);
                         });

// A pipe whose reader takes everything written to it until the test stops writing itself.
class PipeReader {
public:
    // `readEnd` is open for reading; `writeEnd` keeps the pipe from ending before the write under test.
    PipeReader(int readEnd, int writeEnd) : readEnd_(readEnd), writeEnd_(writeEnd) {
        // A pipe holds a limited amount, so without a thread emptying it a long write would block
        // for good. The thread starts in the constructor's body, when received_, declared after
        // reader_, already exists.
        reader_ = std::thread([this] {
            char buffer[4096];
            ssize_t read = 0;
            // read waits while the pipe is empty and returns 0 once all writing ends are closed,
            // which ends the loop.
            while ((read = ::read(readEnd_, buffer, sizeof buffer)) > 0)
                received_.append(buffer, static_cast<std::size_t>(read));
        });
    }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;
    // Covers a test that ends before calling received(): destroying a thread that was not joined
    // would end the program. After received() the thread is no longer joinable, so the writing end
    // is not closed twice. The reading end goes last, when the thread has stopped using it.
    ~PipeReader() {
        if (reader_.joinable())
            received();
        ::close(readEnd_);
    }

    // All that was written, once the test's own writing end is closed.
    const std::string& received() {
        ::close(writeEnd_);
        // The thread appends to received_ without a lock, so the text may be read only after the
        // join. A second call would throw, because a thread can be joined once.
        reader_.join();
        return received_;
    }

private:
    int readEnd_;
    int writeEnd_;
    std::thread reader_;
    std::string received_;
};

TEST_F(FileWritingTest, AFifoIsWrittenIntoNotReplaced) {
    const std::string fifo = folder + "fifo";
    const std::string content(200000, 'q'); // more than a pipe holds at once
    for (const Writer writer : kWriters) {
        SCOPED_TRACE(nameOf(writer));
        fs::remove(fifo);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // Opening a pipe for reading normally waits for a writer; O_NONBLOCK returns at once,
        // which this single thread needs as it opens both ends itself.
        const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(readEnd, 0);
        // Clears O_NONBLOCK again, or the reader's first read could fail on an empty pipe and end
        // the thread before the content comes.
        ASSERT_EQ(::fcntl(readEnd, F_SETFL, 0), 0);
        // This open succeeds at once because a reader exists by now. The test's own writing end
        // keeps the thread from seeing the end of the pipe before the writer has opened it.
        PipeReader reader(readEnd, ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC));
        EXPECT_EQ(failureOf(writer, fifo, content), std::nullopt);
        EXPECT_EQ(reader.received().size(), content.size());
        EXPECT_TRUE(fs::is_fifo(fifo));
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

TEST_F(FileWritingTest, ADeviceOfEitherWriterIsWrittenIntoNotReplaced) {
    // A device of the test's own, the same as /dev/null, so that a writer that replaced it harms nothing else.
    const std::string device = folder + "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device: " << std::strerror(errno);
    for (const Writer writer : kWriters) {
        SCOPED_TRACE(nameOf(writer));
        EXPECT_EQ(failureOf(writer, device, "nothing"), std::nullopt);
        EXPECT_TRUE(fs::is_character_file(device));
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

TEST_F(FileWritingTest, AnOpenPipeNamedUnderDevFdIsWrittenInto) {
    // /dev/stdout is such a name when the output goes down a pipe.
    for (const Writer writer : kWriters) {
        SCOPED_TRACE(nameOf(writer));
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        PipeReader reader(ends[0], ends[1]);
        // On Linux the name leads to a link whose text looks like "pipe:[123]" and names no file
        // in a folder, so a writer that resolved it like an ordinary link would find nothing
        // there.
        EXPECT_EQ(failureOf(writer, "/dev/fd/" + std::to_string(ends[1]), "down the pipe"), std::nullopt);
        EXPECT_EQ(reader.received(), "down the pipe");
    }
}

TEST_F(FileWritingTest, AnOpenFileNamedUnderDevFdIsAddedToNotReplaced) {
    // /dev/stdout is such a name when the output is sent to a file: what the program writes there and the
    // content written through the name both stay in that one file.
    const std::string path = folder + "output.txt";
    for (const Writer writer : kWriters) {
        SCOPED_TRACE(nameOf(writer));
        writeWholeFile(path, "the table\n");
        // O_APPEND makes the test's own write below land at the end of the file. Without it this
        // descriptor would still stand at position 0 and write over the table.
        const int output = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ASSERT_GE(output, 0);
        const ino_t file = statusOf(path).st_ino;
        EXPECT_EQ(failureOf(writer, "/dev/fd/" + std::to_string(output), "the workbook"), std::nullopt);
        ASSERT_EQ(::write(output, "\nmore", 5), 5);
        ::close(output);
        EXPECT_EQ(contentOf(path), "the table\nthe workbook\nmore");
        // The same inode shows that the file was added to; a replaced one would have another.
        EXPECT_EQ(statusOf(path).st_ino, file);
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

TEST_F(FileWritingTest, TheContentForASpecialFileWaitsInTheTemporaryFolder) {
    const char* const earlier = std::getenv("TMPDIR");
    // Copies the text, since the pointer from getenv may no longer hold once setenv changes the
    // variable.
    const std::optional<std::string> restore = earlier ? std::optional<std::string>(earlier) : std::nullopt;
    const std::string temporaryFolder = folder + "tmp";
    fs::create_directory(temporaryFolder);
    ::setenv("TMPDIR", temporaryFolder.c_str(), 1);
    const std::string fifo = folder + "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(readEnd, 0);
    ASSERT_EQ(::fcntl(readEnd, F_SETFL, 0), 0);
    PipeReader reader(readEnd, ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC));
    std::string temporary;
    writeFileAtomically(fifo, [&](const std::string& given) {
        temporary = given;
        std::ofstream(given) << "content";
    });
    // Puts back the earlier value, or removes the variable if there was none, as later tests in
    // this process read it too.
    restore ? ::setenv("TMPDIR", restore->c_str(), 1) : ::unsetenv("TMPDIR");
    EXPECT_EQ(reader.received(), "content");
    // The producer gets an ordinary file in TMPDIR and not one beside the pipe, and the folder
    // must be empty again afterwards.
    EXPECT_EQ(fs::path(temporary).parent_path(), fs::path(temporaryFolder));
    EXPECT_TRUE(fs::is_empty(temporaryFolder));
}

TEST_F(FileWritingTest, AReplacedFileKeepsItsPermissionsAndOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user takes root";
    const std::string path = folder + "private.csv";
    for (const Writer writer : kWriters) {
        // The four modes include 0444, which gives nobody the right to write: root may still write
        // the file, and the new one must be just as closed.
        for (const mode_t mode : {0600, 0640, 0444, 0755}) {
            // The mode is printed in decimal, so 0600 appears as 384 in a failure message.
            SCOPED_TRACE(std::string(nameOf(writer)) + " " + std::to_string(mode));
            writeWholeFile(path, "old");
            ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherUser), 0);
            ASSERT_EQ(::chmod(path.c_str(), mode), 0);
            EXPECT_EQ(failureOf(writer, path, "new"), std::nullopt);
            const struct stat status = statusOf(path);
            EXPECT_EQ(status.st_mode & 07777, mode);
            EXPECT_EQ(status.st_uid, kOtherUser);
            EXPECT_EQ(status.st_gid, kOtherUser);
            EXPECT_EQ(contentOf(path), "new");
            fs::remove(path);
        }
    }
}

TEST_F(FileWritingTest, AFileWithTwoNamesStaysOneFile) {
    const std::string path = folder + "report.csv";
    const std::string other = folder + "also-report.csv";
    for (const Writer writer : kWriters) {
        SCOPED_TRACE(nameOf(writer));
        // Longer than the new content, so a write in place that did not shorten the file would
        // leave part of the old text after "new".
        writeWholeFile(path, "the earlier and longer report");
        fs::create_hard_link(path, other);
        EXPECT_EQ(failureOf(writer, path, "new"), std::nullopt);
        EXPECT_EQ(contentOf(other), "new");
        // A rename would give this name a new inode and leave the other name with the old report.
        EXPECT_EQ(statusOf(path).st_ino, statusOf(other).st_ino);
        EXPECT_EQ(statusOf(path).st_nlink, 2u);
        EXPECT_EQ(filesInFolder(), 2u);
        fs::remove(other);
    }
}

// Something put in the place of a folder or file on the output's way after it was checked and before it was
// opened, as another user racing the program would: nothing of the user's is written.
struct SwapCase {
    const char* name;
    const char* output;  // in the test's folder
    const char* swapped; // the folder or file that is swapped, in the test's folder
    // Puts something else at `swapped`, given the test's folder.
    void (*swap)(const std::string& folder, const std::string& swapped);
};

// Returns through a parameter because the ASSERT macros need a function that returns nothing. A
// failed one leaves just this function, with `reader` still empty.
void makeFifoWithReader(const std::string& path, std::optional<PipeReader>& reader) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const int readEnd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(readEnd, 0);
    ASSERT_EQ(::fcntl(readEnd, F_SETFL, 0), 0);
    reader.emplace(readEnd, ::open(path.c_str(), O_WRONLY | O_CLOEXEC));
}

// In the folder cases the output lies inside what is swapped. The last case puts an ordinary empty
// folder there, which is refused all the same because it is not the folder that was checked. The
// lambdas capture nothing, as they must to fit a plain function pointer, and so get the test's
// folder as an argument.
const SwapCase kSwaps[] = {
    {"PipeForALinkToTheUsersFile", "out.xlsx", "out.xlsx",
     [](const std::string& folder, const std::string& swapped) {
         fs::remove(swapped);
         fs::create_symlink(folder + "victim/important.csv", swapped);
     }},
    {"PipeForAHardLinkOfTheUsersFile", "out.xlsx", "out.xlsx",
     [](const std::string& folder, const std::string& swapped) {
         fs::remove(swapped);
         fs::create_hard_link(folder + "victim/important.csv", swapped);
     }},
    {"FileWithTwoNamesForALink", "linked.csv", "linked.csv",
     [](const std::string& folder, const std::string& swapped) {
         fs::remove(swapped);
         fs::create_symlink(folder + "victim/important.csv", swapped);
     }},
    {"FolderForALinkToTheUsersFolder", "d/important.csv", "d",
     [](const std::string& folder, const std::string& swapped) {
         fs::rename(swapped, folder + "d.old");
         fs::create_symlink(folder + "victim", swapped);
     }},
    {"FolderForAnotherFolder", "d/important.csv", "d",
     [](const std::string& folder, const std::string& swapped) {
         fs::rename(swapped, folder + "d.old");
         fs::create_directory(swapped);
     }},
};

void PrintTo(const SwapCase& swap, std::ostream* out) {
    *out << swap.name;
}

class SwapTest : public FileWritingTest, public testing::WithParamInterface<SwapCase> {};

TEST_P(SwapTest, BetweenCheckAndOpenIsRefused) {
    const SwapCase& swap = GetParam();
    for (const Writer writer : kWriters) {
        SCOPED_TRACE(nameOf(writer));
        // Starts each round afresh, since the swap of the round before has renamed or removed
        // parts of the tree.
        fs::remove_all(folder);
        fs::create_directories(folder + "victim");
        fs::create_directories(folder + "d");
        const std::string victim = folder + "victim/important.csv";
        writeWholeFile(victim, "the user's own file");
        writeWholeFile(folder + "linked.csv", "a file with two names");
        // The second name makes this a file that is written in place, so a link put under its name
        // could lead the write to the victim.
        fs::create_hard_link(folder + "linked.csv", folder + "linked-too.csv");
        std::optional<PipeReader> reader;
        makeFifoWithReader(folder + "out.xlsx", reader);
        const std::string swapped = folder + swap.swapped;
        int swaps = 0;
        const ScopedCheckToOpen racing([&](const std::string& path) {
            // The hook gets a path each time something is about to be opened, so it waits for the
            // one to swap. The counter goes up on each match, but the swap itself is done on the
            // first alone.
            if (path == swapped && swaps++ == 0)
                swap.swap(folder, swapped);
        });
        const std::optional<std::string> failure = failureOf(writer, folder + swap.output, "planted content");
        // Exactly one shows that the swap took place, without which a refusal would prove nothing,
        // and that the writer did not try the path again.
        EXPECT_EQ(swaps, 1);
        EXPECT_EQ(failure, "Cannot write file \"" + folder + swap.output + "\". \"" + swapped +
                               "\" was replaced while it was being opened: it is not written");
        EXPECT_EQ(contentOf(victim), "the user's own file");
        EXPECT_EQ(contentOf(folder + "linked-too.csv"), "a file with two names");
        EXPECT_EQ(reader->received(), "");
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            // is_regular_file looks through a link, so links are left out by the second test.
            // Pipes are passed over as well, since reading one could wait forever.
            if (entry.is_regular_file() && !entry.is_symlink()) {
                EXPECT_NE(contentOf(entry.path()), "planted content") << entry.path();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Swaps, SwapTest, testing::ValuesIn(kSwaps),
                         [](const testing::TestParamInfo<SwapCase>& info) { return std::string(info.param.name); });

// What another user may have left in a sticky folder that everyone may write to, as /tmp is, under the
// output's name.
struct PlantedCase {
    const char* name;
    uid_t folderOwner;
    uid_t fileOwner;
    mode_t type; // S_IFREG or S_IFIFO
    bool secondName;
    const char* refusal; // nothing when the file is written
};

const char* const kOfAnotherUser = "belongs to another user";
const char* const kWithOtherNames = "has more than one name";

// The writer is root, owner 0. A second name counts before the owner:
// FileOfAnotherUserWithASecondName fits both reasons and is refused for its names. The last two
// cases pass because the file belongs to the writer or to the folder's owner.
const PlantedCase kPlanted[] = {
    {"FileOfAnotherUser", 0, kOtherUser, S_IFREG, false, kOfAnotherUser},
    {"PipeOfAnotherUser", 0, kOtherUser, S_IFIFO, false, kOfAnotherUser},
    {"OwnFileWithASecondName", 0, 0, S_IFREG, true, kWithOtherNames},
    {"FileOfAnotherUserWithASecondName", 0, kOtherUser, S_IFREG, true, kWithOtherNames},
    {"OwnFile", kOtherUser, 0, S_IFREG, false, nullptr},
    {"FileOfTheFoldersOwner", kOtherUser, kOtherUser, S_IFREG, false, nullptr},
};

void PrintTo(const PlantedCase& planted, std::ostream* out) {
    *out << planted.name;
}

class PlantedTest : public FileWritingTest, public testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedTest, IsWrittenOnlyWhenTheSystemWouldLetItBeCreated) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to another user takes root";
    const PlantedCase& planted = GetParam();
    const std::string shared = folder + "shared/";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::chown(shared.c_str(), planted.folderOwner, planted.folderOwner), 0);
    const std::string path = shared + "out.csv";
    const std::string other = folder + "second-name.csv";
    for (const Writer writer : kWriters) {
        SCOPED_TRACE(nameOf(writer));
        fs::remove(path);
        fs::remove(other);
        std::optional<PipeReader> reader;
        if (planted.type == S_IFIFO) {
            makeFifoWithReader(path, reader);
        } else {
            writeWholeFile(path, "planted");
            // Lets everyone write the file, so its permissions give no ground for a refusal.
            ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        }
        ASSERT_EQ(::lchown(path.c_str(), planted.fileOwner, planted.fileOwner), 0);
        if (planted.secondName)
            fs::create_hard_link(path, other);
        const std::optional<std::string> failure = failureOf(writer, path, "the results");
        const struct stat status = statusOf(path);
        if (planted.refusal == nullptr) {
            EXPECT_EQ(failure, std::nullopt);
            EXPECT_EQ(contentOf(path), "the results");
            EXPECT_EQ(status.st_uid, planted.fileOwner);
            continue;
        }
        EXPECT_EQ(failure, "Cannot write file \"" + path + "\". \"" + path + "\" " + planted.refusal +
                               " and lies in a folder that others may write to: it is not written");
        EXPECT_EQ(status.st_mode & S_IFMT, planted.type);
        EXPECT_EQ(status.st_uid, planted.fileOwner);
        // For a pipe, what the reader received is checked, as opening the pipe for its content
        // would block; nothing may have arrived. A file must still hold its first text.
        EXPECT_EQ(reader ? reader->received() : contentOf(path), reader ? "" : "planted");
    }
}

INSTANTIATE_TEST_SUITE_P(Planted, PlantedTest, testing::ValuesIn(kPlanted),
                         [](const testing::TestParamInfo<PlantedCase>& info) { return std::string(info.param.name); });

TEST(SharedFolderRule, FollowsTheSystemsStrictestProtection) {
    // The writer is user 1000 and the folder belongs to 0. The rule is stricter than the one for
    // links in that a sticky folder its group may write to counts as shared as well: 01770 refuses
    // another's file, though 01775 lets a link be followed. In a shared folder a second name rules
    // out even the writer's own file, while a device passes.
    const struct {
        const char* what;
        mode_t folderMode;
        mode_t fileType;
        uid_t fileOwner;
        nlink_t links;
        bool written;
    } cases[] = {
        {"another's file in an ordinary folder", 0777, S_IFREG, 65534, 1, true},
        {"another's file in a sticky folder only its owner writes", 01755, S_IFREG, 65534, 1, true},
        {"another's file in a sticky folder everyone writes", 01777, S_IFREG, 65534, 1, false},
        {"another's file in a sticky folder its group writes", 01770, S_IFREG, 65534, 1, false},
        {"another's pipe in a sticky folder everyone writes", 01777, S_IFIFO, 65534, 1, false},
        {"another's device in a sticky folder everyone writes", 01777, S_IFCHR, 65534, 1, true},
        {"the folder owner's file", 01777, S_IFREG, 0, 1, true},
        {"the writer's own file", 01777, S_IFREG, 1000, 1, true},
        {"the writer's own file with two names", 01777, S_IFREG, 1000, 2, false},
        {"the writer's own file with two names in an ordinary folder", 0755, S_IFREG, 1000, 2, true},
    };
    for (const auto& c : cases) {
        struct stat file {};
        file.st_mode = c.fileType | 0666;
        file.st_uid = c.fileOwner;
        file.st_nlink = c.links;
        struct stat folder {};
        folder.st_mode = S_IFDIR | c.folderMode;
        folder.st_uid = 0;
        EXPECT_EQ(mayWriteIntoShared(file, folder, 1000), c.written) << c.what;
    }
}

TEST_F(FileWritingTest, ANameAsLongAsTheSystemAllowsIsWritten) {
    // The temporary file's name adds eight characters; a name that long has its copy in it cut short.
    const std::string multibyte = [] {
        std::string name;
        // Adds two bytes at a time up to 250, which makes 125 letters, and ".csv" brings the name
        // to 254 bytes.
        while (name.size() + 2 <= 250)
            name += "\xc3\xa4"; // ä
        return name + ".csv";
    }();
    // With eight characters added, 247 comes to exactly 255, the longest name Linux allows, and
    // 248 is the first that must be cut. 255 is the longest target there can be.
    for (const std::string& name : {std::string(247, 'n'), std::string(248, 'n'), std::string(255, 'n'), multibyte}) {
        for (const Writer writer : kWriters) {
            SCOPED_TRACE(std::string(nameOf(writer)) + " " + std::to_string(name.size()));
            const std::string path = folder + name;
            std::string temporary;
            EXPECT_EQ(failureOf(writer, path, "content"), std::nullopt);
            // Writes a second time because failureOf does not give away the temporary file's name;
            // this time the target already exists.
            writeFileAtomically(path, [&](const std::string& given) {
                temporary = fs::path(given).filename().string();
                std::ofstream(given) << "content";
            });
            EXPECT_EQ(contentOf(path), "content");
            EXPECT_LE(temporary.size(), std::size_t{NAME_MAX});
            // The first 200 bytes must survive the cut. In the multibyte name that is 100 whole
            // letters, so the comparison does not split one.
            EXPECT_EQ(temporary.rfind("." + name.substr(0, 200), 0), 0u);
            EXPECT_EQ(filesInFolder(), 1u);
            fs::remove(path);
        }
    }
}

// Runs `body` in a child process as another user, and returns what it wrote to the pipe it is given.
std::string asOtherUser(const std::function<std::string()>& body) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return "no pipe";
    // The user is changed in a child because a process that has given up root this way cannot take
    // it back, and the tests after this one need it.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        std::string said = "cannot become another user";
        // The group goes first: once the user is changed, the process no longer has the right to
        // change its group.
        if (::setgid(kOtherUser) == 0 && ::setuid(kOtherUser) == 0) {
            try {
                said = body();
            } catch (const std::exception& failure) {
                said = failure.what();
            }
        }
        // The exit status tells the parent whether the whole answer went out. _exit then leaves
        // without running destructors, or the child would remove the test's folder while the
        // parent still uses it.
        const ssize_t written = ::write(ends[1], said.data(), said.size());
        ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    ::close(ends[1]);
    std::string said;
    char buffer[256];
    ssize_t read = 0;
    // Reads until the child's end closes, which works only because the parent closed its own
    // writing end above. Reading before waiting also keeps a child with a long answer from
    // blocking on a full pipe.
    while ((read = ::read(ends[0], buffer, sizeof buffer)) > 0)
        said.append(buffer, static_cast<std::size_t>(read));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return said;
}

TEST_F(FileWritingTest, AFileTheUserMayNotWriteIsNotReplacedThroughItsFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "becoming another user takes root";
    // Everyone may add and rename files here, so the other user could replace root's file by a
    // rename although its permissions forbid writing to it. The writer has to notice that itself.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const std::string path = folder + "root.csv";
    const std::string link = folder + "link.csv";
    fs::create_symlink(path, link);
    for (const Writer writer : kWriters) {
        for (const std::string& given : {path, link}) {
            SCOPED_TRACE(std::string(nameOf(writer)) + " " + given);
            writeWholeFile(path, "root's own");
            const std::string said = asOtherUser([&] { return failureOf(writer, given, "another's").value_or(""); });
            // Through the link, the message names the file that would be replaced first and then
            // the path that was given.
            const std::string where = given == path ? "" : " (where \"" + given + "\" leads)";
            EXPECT_EQ(said, "Cannot replace file \"" + path + "\"" + where + ". This user may not write it");
            EXPECT_EQ(contentOf(path), "root's own");
            EXPECT_EQ(statusOf(path).st_uid, 0u);
            EXPECT_EQ(filesInFolder(), 2u);
        }
    }
}

// The path of an open file or folder.
std::string pathOf(int fd) {
    std::error_code error;
    // The system keeps a link to each open file under this folder. On an error the path is empty,
    // which then fails the comparisons.
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error).string();
}

TEST_F(FileWritingTest, TheContentIsSyncedBeforeTheRenameAndTheFolderAfter) {
    const std::string path = folder + "report.csv";
    for (const Writer writer : kWriters) {
        SCOPED_TRACE(nameOf(writer));
        std::vector<std::string> synced;
        {
            // Notes what is synced, in order, and still does the real sync.
            const ScopedFileSync recording([&](int fd) {
                synced.push_back(pathOf(fd));
                // The content is synced while it is still in the temporary file.
                if (synced.size() == 1) {
                    EXPECT_FALSE(fs::exists(path));
                }
                return ::fsync(fd);
            });
            writeWith(writer, path, "content");
        }
        ASSERT_EQ(synced.size(), 2u);
        EXPECT_EQ(fs::path(synced[0]).parent_path(), fs::path(folder).parent_path());
        EXPECT_EQ(fs::path(synced[0]).filename().string().rfind(".report.csv.", 0), 0u) << synced[0];
        // The folder comes second because it holds the new name: without this sync a crash could
        // lose the rename though the content is on the disk.
        EXPECT_EQ(synced[1], fs::path(folder).parent_path());
        // The next writer must start without the file as well, or the check inside the hook would
        // find the one from this round.
        fs::remove(path);
    }
}

TEST_F(FileWritingTest, ASyncThatFailsKeepsTheExistingFile) {
    const std::string path = folder + "report.csv";
    for (const Writer writer : kWriters) {
        SCOPED_TRACE(nameOf(writer));
        writeWholeFile(path, "the earlier report");
        // All syncs fail here, and the first is that of the content, so the write has to stop
        // before the rename.
        const ScopedFileSync failing([](int) {
            errno = EIO;
            return -1;
        });
        EXPECT_EQ(failureOf(writer, path, "new"), "Cannot write file \"" + path + "\". Input/output error");
        EXPECT_EQ(contentOf(path), "the earlier report");
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

// A file with a second name is written in place, so a failed sync can no longer keep the old content; it
// must still be reported, never taken for a finished write.
TEST_F(FileWritingTest, ASyncThatFailsOnAFileWrittenInPlaceIsReported) {
    const std::string path = folder + "report.csv";
    const std::string otherName = folder + "report-link.csv";
    for (const Writer writer : kWriters) {
        SCOPED_TRACE(nameOf(writer));
        writeWholeFile(path, "the earlier report");
        // A hard link cannot be made over an existing name, so the one from the round before has
        // to go first.
        fs::remove(otherName);
        fs::create_hard_link(path, otherName);
        const ScopedFileSync failing([](int) {
            errno = EIO;
            return -1;
        });
        EXPECT_EQ(failureOf(writer, path, "new"), "Cannot write file \"" + path + "\". Input/output error");
    }
}

// Some file systems cannot sync a folder and say EINVAL; the file itself was synced, so the write stands.
TEST_F(FileWritingTest, AFolderThatCannotBeSyncedStillTakesTheFile) {
    const std::string path = folder + "report.csv";
    for (const Writer writer : kWriters) {
        SCOPED_TRACE(nameOf(writer));
        writeWholeFile(path, "the earlier report");
        int foldersAsked = 0;
        const ScopedFileSync noFolderSync([&foldersAsked](int fd) {
            struct stat status {};
            // Tells a folder's descriptor from a file's, so that only the folder's sync fails and
            // the content is synced as usual.
            if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
                ++foldersAsked;
                errno = EINVAL;
                return -1;
            }
            return ::fsync(fd);
        });
        EXPECT_EQ(failureOf(writer, path, "new"), std::nullopt);
        EXPECT_EQ(contentOf(path), "new");
        // Without a folder sync asked for, the test would pass without having tried the case.
        EXPECT_GE(foldersAsked, 1);
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

using testing_support::endingName;

// A write interrupted by a signal while it produces its content.
struct InterruptCase {
    Writer writer;
    int signal;
};

void PrintTo(const InterruptCase& interrupt, std::ostream* out) {
    *out << nameOf(interrupt.writer) << ' ' << strsignal(interrupt.signal);
}

class InterruptedWriteTest : public FileWritingTest, public testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptedWriteTest, LeavesNoTemporaryFileAndEndsByTheSignal) {
    const std::string path = folder + "report.csv";
    writeWholeFile(path, "the earlier report");
    // Through this pipe the child says that it is inside the write. A signal sent earlier could
    // arrive before there is a temporary file to clean up.
    int ready[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // SIGQUIT would leave a core dump behind.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // Installed in the child alone, so the test program keeps its own handling of signals.
        installInterruptCleanup();
        // Tells the parent it is inside the write, then waits there for the signal.
        const auto block = [&] {
            // The loop does not end, as pause returns whenever a handler has run. The return after
            // it just gives the lambda the type that the replaced output must return.
            const ssize_t told = ::write(ready[1], "w", 1);
            for (;;)
                ::pause();
            return told;
        };
        try {
            if (GetParam().writer == Writer::Whole) {
                // Blocks in the first write of the content, while the other branch blocks in the
                // producer with half the content in the temporary file.
                const ScopedFileOutput blocking([&](int, const void*, std::size_t) { return block(); });
                writeWholeFile(path, "new");
            } else {
                writeFileAtomically(path, [&](const std::string& temporary) {
                    std::ofstream(temporary) << "half";
                    block();
                });
            }
        } catch (...) {
        }
        ::_exit(2);
    }
    ::close(ready[1]);
    pollfd waiting{ready[0], POLLIN, 0};
    char told = 0;
    // Waits at most 30 seconds. If the child ends early, poll wakes on the closed pipe and read
    // returns 0, so `inside` is false; a child that hangs is then ended with SIGKILL and the test
    // fails instead of waiting on.
    const bool inside = ::poll(&waiting, 1, 30000) == 1 && ::read(ready[0], &told, 1) == 1;
    ::close(ready[0]);
    ::kill(child, inside ? GetParam().signal : SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(inside) << "the child never began the write";
    // The child must die of the signal itself and not exit with a code, so that whoever started
    // the program can see what ended it.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam().signal) << status;
    EXPECT_EQ(filesInFolder(), 1u);
    EXPECT_EQ(contentOf(path), "the earlier report");
}

const InterruptCase kInterrupts[] = {
    {Writer::Whole, SIGINT},      {Writer::Whole, SIGTERM},      {Writer::Whole, SIGHUP},
    {Writer::Whole, SIGQUIT},     {Writer::Atomically, SIGINT},  {Writer::Atomically, SIGTERM},
    {Writer::Atomically, SIGHUP}, {Writer::Atomically, SIGQUIT},
};

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedWriteTest, testing::ValuesIn(kInterrupts),
                         [](const testing::TestParamInfo<InterruptCase>& info) {
                             // Joins the writer and the signal into one name per case, so nameOf
                             // must give nothing but characters allowed in a test name.
                             return std::string(nameOf(info.param.writer)) + endingName(info.param.signal);
                         });

} // namespace
} // namespace quarvex
