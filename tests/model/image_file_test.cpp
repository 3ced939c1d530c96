/*
 * Checks reading and writing image files, which hold an image followed by a trailer, and the
 * checks made before opening or saving. A failed read must leave the image and trailer untouched
 * and report one error through the recording prompts. Writes must replace the file without leaving
 * temporary files and keep links and permissions. When the folder takes no new files they must
 * write in place, and they must keep the old contents whole when the disk fills. Tests that change
 * the user or the file size limit do so inside exitStatusInChild.
 */
#include "model/ImageFile.h"

#include "model/AtomicFile.h"

#include "model/support/RecordingPrompts.h"
#include "support/ChildRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kt57 {
namespace {

using test::Bytes;

// Bytes that differ from their neighbours, so a shifted or partial copy shows.
Bytes countingBytes(std::size_t size)
{
    // A period of 251 does not divide 4096 or any power of two, so a copy shifted by such a step
    // still differs.
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i % 251);
    return bytes;
}

class ImageFileTest : public ::testing::Test {
protected:
    // 0xAA and 0xEE mark bytes no read has written, so untouched parts of the image and trailer
    // show.
    ImageFileTest()
    {
        image.fill(0xAA);
        trailer.fill(0xEE);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    test::TempFolder folder;
    test::RecordingPrompts prompts;
    MemoryImage image{};
    FileTrailer trailer{};
};

TEST_F(ImageFileTest, ReadsTheImageAndAsMuchTrailerAsTheFileHolds)
{
    // A 4096-byte file gives only the image, 4100 fills the first 4 trailer bytes, and 4104 or
    // more fills all 8 with the rest ignored.
    const struct { std::size_t size; std::size_t trailerBytes; } cases[] = {
        {4096, 0}, {4100, 4}, {4104, 8}, {5000, 8},
    };
    for (const auto& c : cases) {
        // Refilled for each case because a short file leaves the rest of the trailer as it was.
        trailer.fill(0xEE);
        const Bytes bytes = countingBytes(c.size);
        test::writeBytes(folder / "in.k57", bytes);
        ASSERT_TRUE(ReadImageFile(path("in.k57"), image, trailer, prompts)) << c.size;
        EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin())) << c.size;
        for (std::size_t i = 0; i < kTrailerSize; ++i)
            EXPECT_EQ(trailer[i], i < c.trailerBytes ? bytes[kImageSize + i] : 0xEE)
                << c.size << " bytes, trailer byte " << i;
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ImageFileTest, AFailedReadShowsItsMessageAndChangesNothing)
{
    test::writeBytes(folder / "empty.k57", {});
    test::writeBytes(folder / "short.k57", countingBytes(4095));
    std::filesystem::create_directory(folder / "folder.k57");
    // An empty path, a missing file and a folder fail at opening. An empty file and one of 4095
    // bytes, one short of the image, fail at reading.
    const struct { std::string path; std::string text; } cases[] = {
        {"", "Problem opening file\r\nFile Name = "},
        {path("missing.k57"), "Problem opening file\r\nFile Name = " + path("missing.k57")},
        {path("empty.k57"), "Problem reading from file\r\nFile Name = " + path("empty.k57")},
        {path("short.k57"), "Problem reading from file\r\nFile Name = " + path("short.k57")},
        {path("folder.k57"), "Problem opening file\r\nFile Name = " + path("folder.k57")},
    };
    for (const auto& c : cases) {
        prompts.messages.clear();
        EXPECT_FALSE(ReadImageFile(c.path, image, trailer, prompts)) << c.path;
        ASSERT_EQ(prompts.messages.size(), 1u) << c.path;
        EXPECT_EQ(prompts.messages[0].text, c.text);
        EXPECT_EQ(prompts.messages[0].icon, Icon::Error);
        EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](auto b) { return b == 0xAA; }));
        EXPECT_TRUE(std::all_of(trailer.begin(), trailer.end(), [](auto b) { return b == 0xEE; }));
    }
}

TEST_F(ImageFileTest, WritesTheImageThenTheTrailerAndNothingElse)
{
    const Bytes bytes = countingBytes(kImageFileSize);
    std::copy_n(bytes.begin(), kImageSize, image.begin());
    std::copy_n(bytes.begin() + kImageSize, kTrailerSize, trailer.begin());
    // The existing 9000-byte file is longer than the new contents, so the result must be exactly
    // kImageFileSize bytes with no old tail.
    test::writeBytes(folder / "out.k57", countingBytes(9000));

    ASSERT_TRUE(WriteImageFile(path("out.k57"), image, trailer, prompts));
    EXPECT_EQ(test::readBytes(folder / "out.k57"), bytes);
    // No temporary file is left beside the saved one.
    EXPECT_EQ(test::folderContents(folder.path()), std::vector<std::string>{"out.k57"});
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ImageFileTest, AReplacedFileKeepsItsPermissionsAndItsSymbolicLink)
{
    namespace fs = std::filesystem;
    test::writeBytes(folder / "real.k57", countingBytes(100));
    fs::permissions(folder / "real.k57", fs::perms::owner_read | fs::perms::owner_write |
                                              fs::perms::group_read);
    fs::create_symlink(folder / "real.k57", folder / "link.k57");

    // Writing through the link replaces the file it points to, so the link survives and the target
    // gets the new size with its old permissions.
    ASSERT_TRUE(WriteImageFile(path("link.k57"), image, trailer, prompts));
    EXPECT_TRUE(fs::is_symlink(folder / "link.k57"));
    EXPECT_EQ(test::readBytes(folder / "real.k57").size(), kImageFileSize);
    EXPECT_EQ(fs::status(folder / "real.k57").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ImageFileTest, AFileThatCannotBeCreatedShowsItsMessage)
{
    std::filesystem::create_directory(folder / "folder.k57");
    const std::string cases[] = {"", path("missing/out.k57"), path("folder.k57")};
    for (const std::string& target : cases) {
        prompts.messages.clear();
        EXPECT_FALSE(WriteImageFile(target, image, trailer, prompts)) << target;
        ASSERT_EQ(prompts.messages.size(), 1u) << target;
        // Unlike a read error, the message carries the path without "File Name = ", and an empty
        // path leaves only the first line.
        EXPECT_EQ(prompts.messages[0].text, "Problem opening file\r\n" + target);
    }
    EXPECT_EQ(test::folderContents(folder.path()), std::vector<std::string>{"folder.k57"});
}

TEST_F(ImageFileTest, AWriteThatFailsOnAFullDiskLeavesTheOldFileWhole)
{
    const Bytes old = countingBytes(kImageFileSize);
    test::writeBytes(folder / "out.k57", old);

    // The size limit is set inside the child so the test process keeps its own. Exit 2 marks a
    // limit that could not be set, kept apart from a wrong result.
    const int status = test::exitStatusInChild([&] {
        if (!test::limitFileSize(2048))
            return 2;
        test::RecordingPrompts childPrompts;
        const bool written = WriteImageFile(path("out.k57"), image, trailer, childPrompts);
        const bool told = childPrompts.messages.size() == 1 &&
                          childPrompts.messages[0].text == "Problem writing to file";
        return !written && told ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "the write did not fail with \"Problem writing to file\"";
    EXPECT_EQ(test::readBytes(folder / "out.k57"), old);
    EXPECT_EQ(test::folderContents(folder.path()), std::vector<std::string>{"out.k57"});
}

TEST_F(ImageFileTest, ALongFileNameStillHasRoomForTheTemporaryFile)
{
    // A 254-character name leaves little room for a longer temporary name in the same folder, yet
    // the write must still succeed.
    const std::string name = std::string(250, 'k') + ".k57";
    EXPECT_TRUE(WriteImageFile(path(name), image, trailer, prompts));
    EXPECT_EQ(test::readBytes(folder / name).size(), kImageFileSize);
    EXPECT_EQ(test::folderContents(folder.path()), std::vector<std::string>{name});
}

// A folder that takes no new files leaves only the file itself to write over.
class ClosedFolderTest : public ImageFileTest {
protected:
    // `closed/out.k57` holding `old`, writable by everyone, in a folder that takes no new files.
    std::string closedFolderHolding(const Bytes& old)
    {
        namespace fs = std::filesystem;
        // The outer folder gets search permission for others so the ordinary user can reach the
        // closed folder. The closed folder has no write bit for anyone, while the file inside is
        // writable by all.
        fs::permissions(folder.path(), fs::perms::others_exec, fs::perm_options::add);
        fs::create_directory(folder / "closed");
        test::writeBytes(folder / "closed" / "out.k57", old);
        fs::permissions(folder / "closed" / "out.k57", fs::perms::all);
        fs::permissions(folder / "closed", fs::perms::owner_read | fs::perms::owner_exec |
                                               fs::perms::others_read | fs::perms::others_exec);
        return path("closed/out.k57");
    }
    // Gives the owner write access back so the folder can be removed along with the temporary
    // folder.
    ~ClosedFolderTest() override { reopen(); }

    void reopen()
    {
        std::error_code ignored;  // not every test makes the folder
        std::filesystem::permissions(folder / "closed", std::filesystem::perms::owner_all, ignored);
    }

    // Writes the image to `target` as an ordinary user whose files may grow to `sizeLimit`
    // bytes (0: no limit). 0 when written, 1 when refused with `failure` as the message.
    int writeAsOrdinaryUser(const std::string& target, long sizeLimit, const std::string& failure = "")
    {
        // Dropping to an ordinary user makes the missing write permission apply, since a superuser
        // bypasses it. Exit 3 marks a refusal with an unexpected message.
        return test::exitStatusInChild([&] {
            if (!test::becomeOrdinaryUser() || (sizeLimit > 0 && !test::limitFileSize(sizeLimit)))
                return 2;
            test::RecordingPrompts childPrompts;
            if (WriteImageFile(target, image, trailer, childPrompts))
                return 0;
            const bool told = childPrompts.messages.size() == 1 && childPrompts.messages[0].text == failure;
            return told ? 1 : 3;
        });
    }

    Bytes newContents() const
    {
        Bytes expected(image.begin(), image.end());
        expected.insert(expected.end(), trailer.begin(), trailer.end());
        return expected;
    }
};

TEST_F(ClosedFolderTest, AWritableFileIsWrittenInPlace)
{
    const std::string out = closedFolderHolding(countingBytes(kImageFileSize));
    EXPECT_EQ(writeAsOrdinaryUser(out, 0), 0);
    EXPECT_EQ(test::readBytes(out), newContents());
}

// A write in place that fails must not leave the file half new: the room the new contents
// need is reserved first, and bytes already written over are put back.
TEST_F(ClosedFolderTest, AWriteInPlaceThatFailsOnAFullDiskLeavesTheOldFileWhole)
{
    // All cases run under a 2048-byte limit. A 100-byte file cannot grow to the new size. A file
    // of the full size already fits, but the write crosses the limit. A 5000-byte file must also
    // keep the bytes past the new contents.
    const struct { const char* name; std::size_t oldSize; } cases[] = {
        {"no room to grow: refused before writing", 100},
        {"room reserved, the write fails half way", kImageFileSize},
        {"a longer file: its tail is kept too", 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes old = countingBytes(c.oldSize);
        const std::string out = closedFolderHolding(old);
        EXPECT_EQ(writeAsOrdinaryUser(out, 2048, "Problem writing to file"), 1);
        EXPECT_EQ(test::readBytes(out), old);
        // Each case needs a fresh folder, and removing it needs write access back.
        reopen();
        std::filesystem::remove_all(folder / "closed");
    }
}

// A FIFO, a device or a socket is not a file to save into: renaming over it would put a
// regular file in its place, writing into it would send the image wherever it leads.
TEST_F(ClosedFolderTest, OnlyARegularFileIsWrittenOver)
{
    namespace fs = std::filesystem;
    ASSERT_EQ(::mkfifo(path("fifo.k57").c_str(), 0666), 0);
    fs::create_symlink(folder / "fifo.k57", folder / "link.k57");
    // Both the FIFO and a link to it are refused with the opening message, and both are left in
    // place.
    for (const std::string& target : {path("fifo.k57"), path("link.k57")}) {
        prompts.messages.clear();
        EXPECT_FALSE(canWriteFile(target)) << target;
        EXPECT_FALSE(WriteImageFile(target, image, trailer, prompts)) << target;
        ASSERT_EQ(prompts.messages.size(), 1u) << target;
        EXPECT_EQ(prompts.messages[0].text, "Problem opening file\r\n" + target);
    }
    EXPECT_TRUE(fs::is_fifo(folder / "fifo.k57"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.k57"));
    EXPECT_EQ(test::folderContents(folder.path()), (std::vector<std::string>{"fifo.k57", "link.k57"}));

    // A device in a folder that takes no new files would be written over in place.
    EXPECT_EQ(writeAsOrdinaryUser("/dev/null", 0, "Problem opening file\r\n/dev/null"), 1);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(ImageFileTest, OnlyA4104ByteFilePassesTheOpenCheck)
{
    // Only a file of exactly image plus trailer size passes, and shorter and longer files alike
    // count as bad format.
    const struct { std::size_t size; OpenCheck result; } cases[] = {
        {0, OpenCheckBadFormat},    {4096, OpenCheckBadFormat}, {4103, OpenCheckBadFormat},
        {4104, OpenCheckOk},        {4097, OpenCheckBadFormat}, {5000, OpenCheckBadFormat},
    };
    for (const auto& c : cases) {
        test::writeBytes(folder / "in.k57", countingBytes(c.size));
        EXPECT_EQ(checkFileToOpen(path("in.k57")), c.result) << c.size;
    }
    EXPECT_EQ(checkFileToOpen(path("missing.k57")), OpenCheckCannotOpen);
}

TEST_F(ImageFileTest, TellsReadOnlyFilesAndFilesThatCanBeRead)
{
    namespace fs = std::filesystem;
    test::writeBytes(folder / "empty.k57", {});
    test::writeBytes(folder / "locked.k57", countingBytes(10));
    fs::permissions(folder / "locked.k57", fs::perms::owner_read | fs::perms::group_read);

    // A file without write bits is read-only, but a missing one is not. checkFileToRead reports a
    // missing file as CannotOpen and an empty one as CannotRead.
    EXPECT_TRUE(isReadOnlyFile(path("locked.k57")));
    EXPECT_FALSE(isReadOnlyFile(path("empty.k57")));
    EXPECT_FALSE(isReadOnlyFile(path("missing.k57")));
    EXPECT_EQ(checkFileToRead(path("locked.k57")), OpenCheckOk);
    EXPECT_EQ(checkFileToRead(path("empty.k57")), OpenCheckCannotRead);
    EXPECT_EQ(checkFileToRead(path("missing.k57")), OpenCheckCannotOpen);
}

} // namespace
} // namespace kt57
