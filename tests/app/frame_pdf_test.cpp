// kt57win --pdf: the printed report as a PDF file, made without a window, beside a running copy.

#include "print/support/PdfText.h"

#include "app/SingleInstance.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kt57 {
namespace {

using namespace std::chrono_literals;

// The built program, found through the build's KT57_BIN_DIR.
const std::string kKt57win = std::string(KT57_BIN_DIR) + "/kt57win";

test::ChildResult runKt57win(const std::vector<std::string>& arguments,
                             const std::filesystem::path& folder)
{
    // Runs with folder as its working directory, so relative file names in the arguments resolve
    // there; it waits up to 60 seconds.
    test::ChildProcess program(kKt57win, arguments, folder);
    return program.wait(60s);
}

// The expected pages: the image is unpacked and laid out as a Report under the given file name,
// then turned into page texts to compare with those read from the PDF.
test::PageTexts reportOf(const MemoryImage& image, const std::string& file)
{
    ImageData data;
    data.image = image;
    unpackImage(data);
    return test::reportPageTexts(Report(data.image, data.table, data.system, file));
}

TEST(FramePdf, WritesTheReportOfTheFileNamed)
{
    const test::TempFolder folder;
    const ImageData listing = test::imageListing(141);
    ImageData saved = listing;
    // The listing is packed into saved.image before it is written, so the file and the expected
    // report come from the same bytes.
    packImage(saved);
    test::writeImageFile(folder / "club.k57", saved.image);

    // A PDF name with a blank and a relative input file, both resolved in the folder; nothing is
    // printed on standard output.
    const test::ChildResult result = runKt57win({"--pdf", "club report.pdf", "club.k57"}, folder.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    test::expectSamePages(test::pdfPageTexts(folder / "club report.pdf"), reportOf(saved.image, "club.k57"));
}

TEST(FramePdf, WithoutAFileTheBuiltInImageIsPrintedAndNothingElseWritten)
{
    const test::TempFolder folder;
    // Another copy of the program runs meanwhile: the PDF is made all the same.
    SingleInstance running(SingleInstance::serverNameFor(QString::fromStdString(kKt57win)));
    // The claim holds the single-instance name that kt57win uses, so a --pdf run that handed over
    // instead of printing would leave no PDF.
    running.claim();

    const test::ChildResult result = runKt57win({"--pdf", "report.pdf"}, folder.path());
    EXPECT_EQ(result.status, 0) << result.err;
    test::expectSamePages(test::pdfPageTexts(folder / "report.pdf"), reportOf(defaultImage(), "<none>"));
    EXPECT_EQ(test::folderContents(folder.path()), std::vector<std::string>{"report.pdf"});
}

TEST(FramePdf, FailsWithAMessageAndNoFile)
{
    const test::TempFolder folder;
    // A file too short to be read as an image, for the "Problem reading" case.
    test::writeBytes(folder / "short.k57", test::Bytes(4095, 0));
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--pdf"}, "Usage: kt57win --pdf OUT.pdf [FILE.K57]\n"},
        {{"--pdf", "out.pdf", "short.k57", "more"}, "Usage: kt57win --pdf OUT.pdf [FILE.K57]\n"},
        {{"--pdf", "out.pdf", "short.k57"}, "Problem reading from file\nFile Name = short.k57\n"},
        {{"--pdf", "missing/out.pdf"}, "Problem opening file\nmissing/out.pdf\n"},
    };
    for (const Case& c : cases) {
        // The cases have 1, 4, 3 and 2 arguments, so the count tells them apart in the trace.
        SCOPED_TRACE(c.arguments.size());
        const test::ChildResult result = runKt57win(c.arguments, folder.path());
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // After all four failures only the input file is there: no PDF was started or left behind.
    EXPECT_EQ(test::folderContents(folder.path()), std::vector<std::string>{"short.k57"});
}

} // namespace
} // namespace kt57
