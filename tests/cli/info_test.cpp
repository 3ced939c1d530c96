/*
 * Runs the built kt57 program's info command on image files written into a temporary folder and
 * compares its exit status, whole standard output and standard error with fixed text. One test
 * checks the field-by-field listing of header and system parameters for the built-in image and for
 * a copy with some header bytes and the serial number changed. The other checks that a file too
 * short to hold an image ends with status 1, prints nothing on standard output and puts the
 * read-problem message on standard error.
 */
#include "cli/support/RunKt57.h"
#include "model/MemoryImage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

// Builds the bytes of an image file: the image followed by kTrailerSize zero bytes, so the file
// has the length of a saved image file.
test::Bytes imageFile(const MemoryImage& image)
{
    test::Bytes bytes(image.begin(), image.end());
    bytes.resize(bytes.size() + kTrailerSize, 0);
    return bytes;
}

TEST(Info, ShowsTheHeaderAndTheSystemParametersByTheirNames)
{
    // Starts from the built-in image, so only the bytes set below differ from the first case.
    MemoryImage changed = defaultImage();
    changed[0] = 0x01;   // firmware 1.23
    changed[1] = 0x23;
    changed[7] = 0x04;   // Weather Band
    changed[44] = 0x4C;  // VFO B, WX, Emergency
    changed[45] = 0xC0;  // ANL, Dual Watch
    changed[47] = 0x03;  // 8.33k TX and TX Expansion; no Receive Expansion, no Book Only
    // Four serial bytes written at offset 3800; the expected text of the second case shows how
    // info prints them.
    const std::uint8_t serial[] = {0x01, 0x23, 0x45, 0x67};
    std::copy(std::begin(serial), std::end(serial), changed.begin() + 3800);

    // Each case pairs an image with the exact text info must print, and the name tags any failing
    // expectation.
    const struct { const char* name; MemoryImage image; const char* shown; } cases[] = {
        {"built-in image", defaultImage(),
         "Serial No:          #Q######\n"
         "FW Version:         0.00\n"
         "ProductType:        SKY-410\n"
         "VFO A/B:            VFO A\n"
         "Current Mode:       VFO\n"
         "Emergency Mode:     Off\n"
         "ANL Status:         Off\n"
         "Dual Watch:         Off\n"
         "Weather Band:       Disable\n"
         "8.33k TX Expansion: Disable\n"
         "TX Expansion:       Disable\n"
         "Receive Expansion:  Enable\n"
         "Book Only:          On\n"},
        {"changed image", changed,
         "Serial No:          0C234567\n"
         "FW Version:         1.23\n"
         "ProductType:        SKY-410\n"
         "VFO A/B:            VFO B\n"
         "Current Mode:       WX\n"
         "Emergency Mode:     Emergency\n"
         "ANL Status:         On\n"
         "Dual Watch:         On\n"
         "Weather Band:       Enable\n"
         "8.33k TX Expansion: Enable\n"
         "TX Expansion:       Enable\n"
         "Receive Expansion:  Disable\n"
         "Book Only:          Off\n"},
    };
    // One folder serves both cases, because each pass overwrites in.k57 before running the
    // program.
    const test::TempFolder folder;
    for (const auto& c : cases) {
        test::writeBytes(folder / "in.k57", imageFile(c.image));
        const test::Kt57Run run = test::runKt57("info in.k57", folder.path());
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.out, c.shown) << c.name;
        EXPECT_EQ(run.err, "") << c.name;
    }
}

TEST(Info, AFileThatCannotBeReadFails)
{
    const test::TempFolder folder;
    // 4095 zero bytes is one fewer than the 4096 that the resave tests show being read, so the
    // read fails before anything is printed.
    test::writeBytes(folder / "short.k57", test::Bytes(4095, 0));
    const test::Kt57Run run = test::runKt57("info short.k57", folder.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Problem reading from file\nFile Name = short.k57\n");
}

} // namespace
} // namespace kt57
