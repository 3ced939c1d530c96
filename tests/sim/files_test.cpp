// The radio's memory on disk: loading an image file and saving the memory without ever leaving
// a half-written file.

#include "sim/DeviceLink.h"
#include "sim/ImageFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <vector>

namespace kt57 {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

class FileTest : public ::testing::Test {
protected:
    // Writes the bytes into the temporary folder and returns the path as a string, since the
    // functions under test take string paths.
    std::string write(const std::string& name, const Bytes& bytes) const
    {
        const fs::path path = folder / name;
        test::writeBytes(path, bytes);
        return path;
    }

    // Fills bytes with i × 13 + i / 256, cut to 8 bits. The second term shifts each 256-byte page,
    // so byte 256 is 1 while byte 0 is 0, and a misplaced page shows up.
    static Bytes numbered(std::size_t size)
    {
        Bytes bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 13 + i / 256);
        return bytes;
    }

    test::TempFolder folder;
};

// Files of exactly 4096 bytes and longer ones both load their first 4096 bytes; anything beyond is
// ignored.
TEST_F(FileTest, LoadTakesTheFirst4096BytesOfAnyLongEnoughFile)
{
    for (std::size_t size : {4096u, 4104u, 5000u}) {
        const Bytes bytes = numbered(size);
        MemoryImage memory{};
        std::string error;
        ASSERT_TRUE(loadRadioMemory(write("image.k57", bytes), memory, error)) << error;
        EXPECT_TRUE(std::equal(memory.begin(), memory.end(), bytes.begin())) << size;
    }
}

TEST_F(FileTest, LoadRefusesShortAndMissingFilesAndKeepsTheMemory)
{
    const std::string shortFile = write("short.k57", numbered(4095));
    MemoryImage memory = defaultImage();
    std::string error;

    // A file one byte short fails with the reading message, and a missing file fails with the
    // opening message. In both cases the memory passed in stays the default image.
    EXPECT_FALSE(loadRadioMemory(shortFile, memory, error));
    EXPECT_EQ(error, "Problem reading from file  File Name = " + shortFile);
    EXPECT_FALSE(loadRadioMemory((folder / "absent.k57").string(), memory, error));
    EXPECT_NE(error.find("Problem opening file"), std::string::npos);
    EXPECT_EQ(memory, defaultImage());
}

TEST_F(FileTest, SaveWritesImageAndZeroTrailerOverTheOldFile)
{
    const std::string path = write("radio.k57", Bytes(4104, 0xEE));
    // The odd permissions let the test confirm that the saved file keeps the mode of the file it
    // replaces.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    MemoryImage memory{};
    const Bytes bytes = numbered(4096);
    std::copy(bytes.begin(), bytes.end(), memory.begin());
    std::string error;

    ASSERT_TRUE(saveRadioMemory(path, memory, error)) << error;

    Bytes expected = bytes;
    // The saved file is the 4096 image bytes followed by 8 zero bytes, 4104 in all, replacing the
    // old 0xEE contents.
    expected.resize(4104, 0);
    EXPECT_EQ(test::readBytes(path), expected);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1) << "no temporary left";
}

TEST_F(FileTest, FailedSaveLeavesNothingBehind)
{
    std::string error;
    EXPECT_FALSE(saveRadioMemory((folder / "missing" / "radio.k57").string(), defaultImage(), error));
    EXPECT_NE(error.find("Problem opening file"), std::string::npos);

    // A directory in the way.
    fs::create_directory(folder / "taken.k57");
    // The subdirectory makes taken.k57 a directory that is not empty, so saving over it fails.
    fs::create_directory(folder / "taken.k57" / "inside");
    EXPECT_FALSE(saveRadioMemory((folder / "taken.k57").string(), defaultImage(), error));
    EXPECT_NE(error.find("Problem opening file"), std::string::npos);
    // Only taken.k57 remains in the folder, so the failed saves left no partial or temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
}

TEST_F(FileTest, DeviceLinkReplacesOnlyAStaleLinkAndRemovesItsOwn)
{
    const fs::path link = folder / "radio";
    fs::create_symlink("/dev/stale", link);
    {
        DeviceLink deviceLink;
        std::string error;
        // The existing link points to /dev/stale and is replaced because it is a symbolic link.
        ASSERT_TRUE(deviceLink.create(link, "/dev/pts/99", error)) << error;
        EXPECT_EQ(fs::read_symlink(link), "/dev/pts/99");
    }
    // symlink_status looks at the link itself, so this confirms that destroying the DeviceLink
    // removed the link.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));

    const std::string file = write("not-a-link", {1, 2, 3});
    DeviceLink refused;
    std::string error;
    // A regular file at the path is refused with a message, and its contents stay {1, 2, 3}.
    EXPECT_FALSE(refused.create(file, "/dev/pts/99", error));
    EXPECT_EQ(error, file + " exists and is not a symbolic link; not replacing it");
    EXPECT_EQ(test::readBytes(file), (Bytes{1, 2, 3}));
}

TEST_F(FileTest, DeviceLinkTakenOverBySomeoneElseIsLeftAlone)
{
    const fs::path link = folder / "radio";
    {
        DeviceLink deviceLink;
        std::string error;
        ASSERT_TRUE(deviceLink.create(link, "/dev/pts/98", error)) << error;
        // The link is swapped for one to /dev/pts/97 while the DeviceLink still exists. When the
        // DeviceLink is destroyed, that new link must survive.
        fs::remove(link);
        fs::create_symlink("/dev/pts/97", link);
    }
    EXPECT_EQ(fs::read_symlink(link), "/dev/pts/97");
}

} // namespace
} // namespace kt57
