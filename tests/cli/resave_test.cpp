/*
 * Exercises the resave command of the built kt57 program, which reads an image file and writes it
 * out again. The checks cover the shape of a saved file (its length, the kept trailer and the
 * checksum in bytes 2 and 3), that resaving a saved file changes nothing, which input lengths are
 * accepted, how failures to open or write the output are reported while existing files stay whole,
 * refusal of outputs that are not regular files, the question asked when writing the default file
 * name, and help and usage handling with their exit codes. Each test works in the temporary folder
 * held by the ResaveTest fixture.
 */
#include "cli/support/RunKt57.h"
#include "model/ImageFile.h"
#include "model/MemoryImage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>

namespace kt57 {
namespace {

using test::Bytes;

// Eight distinct trailer bytes, so a save that dropped or zeroed the trailer would not compare
// equal to the input's.
constexpr FileTrailer kTrailer{1, 2, 3, 4, 5, 6, 7, 8};

Bytes defaultImageFile()
{
    Bytes bytes(defaultImage().begin(), defaultImage().end());
    bytes.insert(bytes.end(), kTrailer.begin(), kTrailer.end());
    return bytes;
}

// A saved file: 4104 bytes, the trailer of `in`, and the checksum its image calls for.
void expectSavedFrom(const Bytes& saved, const Bytes& in)
{
    ASSERT_EQ(saved.size(), kImageFileSize);
    // Everything after the image, that is the trailer, must be copied from the input unchanged.
    EXPECT_TRUE(std::equal(saved.begin() + kImageSize, saved.end(), in.begin() + kImageSize));
    MemoryImage image{};
    std::copy_n(saved.begin(), kImageSize, image.begin());
    // The checksum is read big-endian from bytes 2 and 3: for example, bytes 0x12 and 0x34 give
    // 0x1234, which must equal adjustmentChecksum of the saved image.
    EXPECT_EQ(saved[2] << 8 | saved[3], adjustmentChecksum(image));
}

class ResaveTest : public ::testing::Test {
protected:
    // Runs kt57 in the fixture's folder, so relative names in the arguments refer to that folder;
    // setup is shell text run before the program.
    test::Kt57Run kt57(const std::string& arguments, const std::string& setup = "")
    {
        return test::runKt57(arguments, folder.path(), setup);
    }

    test::TempFolder folder;
};

TEST_F(ResaveTest, SavesTheDefaultImageSoThatSavingItAgainChangesNothing)
{
    test::writeBytes(folder / "in.k57", defaultImageFile());

    const test::Kt57Run first = kt57("resave in.k57 once.k57");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    expectSavedFrom(test::readBytes(folder / "once.k57"), defaultImageFile());

    // A second resave of the saved file must give identical bytes, so the saved default image is
    // already in its settled form.
    EXPECT_EQ(kt57("resave once.k57 twice.k57").status, 0);
    EXPECT_EQ(test::readBytes(folder / "twice.k57"), test::readBytes(folder / "once.k57"));
}

// A first save may still move values that a random file's bits leave inconsistent (a transmit
// count under a split flag the band clears, unit bits that do not match the step, a WX channel
// rounded off its weather frequency); saving the saved file settles it for good.
TEST_F(ResaveTest, RandomFilesAreSavedAndSettle)
{
    // With this fixed seed, the 50 random files are the same on each run, so a file number and
    // offset reported in unstable can be reproduced.
    std::mt19937 random(410);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string unstable;  // "file n at offset k" for each file whose saved form kept changing
    for (int n = 0; n < 50; ++n) {
        // Random bytes fill the trailer as well, so expectSavedFrom also checks that an arbitrary
        // trailer is kept.
        Bytes in(kImageFileSize);
        for (std::uint8_t& b : in)
            b = static_cast<std::uint8_t>(byte(random));
        test::writeBytes(folder / "in.k57", in);

        const test::Kt57Run first = kt57("resave in.k57 once.k57");
        ASSERT_EQ(first.status, 0) << "file " << n << ": " << first.err;
        expectSavedFrom(test::readBytes(folder / "once.k57"), in);
        // The second and third saves are compared, which leaves the first resave free to change
        // the file once more.
        ASSERT_EQ(kt57("resave once.k57 twice.k57").status, 0) << "file " << n;
        ASSERT_EQ(kt57("resave twice.k57 thrice.k57").status, 0) << "file " << n;
        const Bytes twice = test::readBytes(folder / "twice.k57");
        const Bytes thrice = test::readBytes(folder / "thrice.k57");
        // std::mismatch over both ranges stops at the first differing byte, or at twice.end() when
        // all of them match.
        const auto differ = std::mismatch(twice.begin(), twice.end(), thrice.begin(), thrice.end());
        if (differ.first != twice.end())
            unstable += " file " + std::to_string(n) + " at offset " +
                        std::to_string(differ.first - twice.begin()) + ";";
    }
    EXPECT_EQ(unstable, "") << "saving the saved file again changed it";
}

TEST_F(ResaveTest, ReadsWhatTheProgramReadsFromItsCommandLine)
{
    const Bytes full = defaultImageFile();
    // Files of 4096 bytes or more are read: 4096 is the image with its trailer cut off, and 4097
    // and 5000 carry extra 0x5A bytes. Any shorter file, including an empty one, is refused with
    // status 1.
    const struct { std::size_t size; int status; const char* err; } cases[] = {
        {4096, 0, ""},
        {4097, 0, ""},
        {5000, 0, ""},
        {4095, 1, "Problem reading from file\nFile Name = in.k57\n"},
        {100, 1, "Problem reading from file\nFile Name = in.k57\n"},
        {0, 1, "Problem reading from file\nFile Name = in.k57\n"},
    };
    for (const auto& c : cases) {
        Bytes in = full;
        in.resize(c.size, 0x5A);
        test::writeBytes(folder / "in.k57", in);
        // The output is removed before each case, so the exists check reflects only this run.
        std::filesystem::remove(folder / "out.k57");

        const test::Kt57Run run = kt57("resave in.k57 out.k57");
        EXPECT_EQ(run.status, c.status) << c.size;
        EXPECT_EQ(run.err, c.err) << c.size;
        EXPECT_EQ(std::filesystem::exists(folder / "out.k57"), c.status == 0) << c.size;
    }
    // A missing input gives a different message from a short one, because opening it fails rather
    // than reading it.
    const test::Kt57Run missing = kt57("resave missing.k57 out.k57");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Problem opening file\nFile Name = missing.k57\n");
}

TEST_F(ResaveTest, AFailedSaveLeavesTheOldFileWhole)
{
    namespace fs = std::filesystem;
    test::writeBytes(folder / "in.k57", defaultImageFile());
    // A recognisable fill, so a partial overwrite of old.k57 or locked.k57 shows up in the byte
    // comparisons at the end.
    const Bytes old(kImageFileSize, 0x33);
    test::writeBytes(folder / "old.k57", old);
    test::writeBytes(folder / "locked.k57", old);
    // Only the owner's read bit stays set, so the program cannot write the file.
    fs::permissions(folder / "locked.k57", fs::perms::owner_read);

    const struct {
        const char* name;
        std::string out;
        std::string setup;
        std::string err;
    } cases[] = {
        {"missing folder", "missing/out.k57", "", "Problem opening file\nmissing/out.k57\n"},
        {"read-only file", "locked.k57", "",
         "The File's attribute is Read_Only.\nFile Name = locked.k57\n"},
        {"full disk", "old.k57", "trap '' XFSZ; ulimit -f 2;", "Problem writing to file\n"},
    };
    for (const auto& c : cases) {
        const test::Kt57Run run = kt57("resave in.k57 " + c.out, c.setup);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
    }
    EXPECT_EQ(test::readBytes(folder / "old.k57"), old);
    EXPECT_EQ(test::readBytes(folder / "locked.k57"), old);
    // Only these three files may remain, so a failed save leaves nothing else behind in the
    // folder.
    EXPECT_EQ(test::folderContents(folder.path()),
              (std::vector<std::string>{"in.k57", "locked.k57", "old.k57"}));
}

TEST_F(ResaveTest, AnOutThatIsNotARegularFileIsRefusedAndKept)
{
    namespace fs = std::filesystem;
    test::writeBytes(folder / "in.k57", defaultImageFile());
    // mkfifo creates a named pipe; opening one for writing blocks until a reader appears, so the
    // test expects a refusal rather than a write into it.
    ASSERT_EQ(::mkfifo((folder / "fifo.k57").c_str(), 0666), 0);
    // The link points at the fifo, so a link to something that is not a regular file is refused
    // too, and the link itself is kept.
    fs::create_symlink(folder / "fifo.k57", folder / "link.k57");

    for (const char* out : {"fifo.k57", "link.k57"}) {
        const test::Kt57Run run = kt57(std::string("resave in.k57 ") + out);
        EXPECT_EQ(run.status, 1) << out;
        EXPECT_EQ(run.err, std::string("Problem opening file\n") + out + "\nkt57 resave: " + out +
                               " is not a regular file\n");
    }
    EXPECT_TRUE(fs::is_fifo(folder / "fifo.k57"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.k57"));
    EXPECT_EQ(test::folderContents(folder.path()),
              (std::vector<std::string>{"fifo.k57", "in.k57", "link.k57"}));
}

TEST_F(ResaveTest, WritingTheDefaultFileIsAskedAndAnsweredYes)
{
    test::writeBytes(folder / "in.k57", defaultImageFile());
    const test::Kt57Run run = kt57("resave in.k57 KT57default.k57");
    EXPECT_EQ(run.status, 0);
    // No one is there to answer, so the question goes to standard error together with a Yes
    // answer, and the save goes ahead.
    EXPECT_EQ(run.err, "Do  you want to write default file? [answered Yes]\n");
    expectSavedFrom(test::readBytes(folder / "KT57default.k57"), defaultImageFile());
}

TEST_F(ResaveTest, HelpGoesToStandardOutputAndUsageErrorsExitWithTwo)
{
    const struct {
        const char* arguments;
        int status;
        const char* out;  // the start of standard output, or nullptr when it stays empty
        const char* err;  // the start of standard error, or nullptr when it stays empty
    } cases[] = {
        {"--help", 0, "Usage: kt57 COMMAND [ARGUMENTS]", nullptr},
        {"help", 0, "Usage: kt57 COMMAND [ARGUMENTS]", nullptr},
        {"help resave", 0, "Usage: kt57 resave IN OUT", nullptr},
        {"resave --help", 0, "Usage: kt57 resave IN OUT", nullptr},
        {"info -h", 0, "Usage: kt57 info IN", nullptr},
        {"", 2, nullptr, "kt57: no command given"},
        {"frobnicate", 2, nullptr, "kt57: unknown command \"frobnicate\""},
        {"help frobnicate", 2, nullptr, "kt57: unknown command \"frobnicate\""},
        {"resave in.k57", 2, nullptr, "kt57 resave: wrong number of arguments"},
        {"resave a b c", 2, nullptr, "kt57 resave: wrong number of arguments"},
        {"info", 2, nullptr, "kt57 info: wrong number of arguments"},
    };
    for (const auto& c : cases) {
        const test::Kt57Run run = kt57(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        // Whichever stream the case expects text on is checked for its start, and the other stream
        // must stay empty.
        const std::string& shown = c.out ? run.out : run.err;
        const std::string& silent = c.out ? run.err : run.out;
        // rfind starting at position 0 can only match at the very start, so it returns 0 exactly
        // when shown begins with the expected text.
        EXPECT_EQ(shown.rfind(c.out ? c.out : c.err, 0), 0u) << c.arguments << ":\n" << shown;
        EXPECT_EQ(silent, "") << c.arguments;
    }
}

} // namespace
} // namespace kt57
