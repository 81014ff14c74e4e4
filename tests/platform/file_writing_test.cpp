#include "platform/errors.h"
#include "platform/file_writing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace quarvex {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileWritingTest : public testing::Test {
protected:
    FileWritingTest() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        folder = testing::TempDir() + "quarvex-writing-" + test->name() + "/";
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    std::string folder;
};

// A disk that takes `room` more bytes, then reports itself full.
FileOutput fullDiskAfter(std::size_t room) {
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
    writeWholeFile(path, "new");
    EXPECT_EQ(contentOf(path), "new");
}

TEST_F(FileWritingTest, ANewFileGetsTheUsualPermissions) {
    const std::string path = folder + "new.csv";
    writeWholeFile(path, "a");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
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
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contentOf(target), "new");
}

TEST_F(FileWritingTest, ADeviceIsWrittenIntoNotReplaced) {
    writeWholeFile("/dev/null", "nothing");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(FileWritingTest, AFolderThatDoesNotExistIsACreateError) {
    try {
        writeWholeFile(folder + "missing/report.csv", "a");
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(),
                  "Cannot create file \"" + folder + "missing/report.csv\". No such file or directory");
    }
}

TEST_F(FileWritingTest, AFailingProducerLeavesTheExistingFileWhole) {
    const std::string path = folder + "book.xlsx";
    writeWholeFile(path, "kept");
    EXPECT_THROW(writeFileAtomically(path,
                                     [](const std::string& temporary) {
                                         std::ofstream(temporary) << "half";
                                         throw FileError("library failed");
                                     }),
                 FileError);
    EXPECT_EQ(contentOf(path), "kept");
    EXPECT_EQ(filesInFolder(), 1u);
}

} // namespace
} // namespace quarvex
