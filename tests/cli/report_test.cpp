/*
 * Checks the report command of the built kt57 program by running it on image files and comparing
 * its output, split into pages at lines that hold only a form feed, with the pages that Report
 * builds in-process from the same image after unpackImage. Besides the default image, an all-zero
 * image, an all-0xFF image and twelve seeded random images are reported, and the first page's
 * length and the row widths and row counts of later pages are checked. Two more tests check the
 * exit status and message when the input is too short and when standard output cannot take the
 * report.
 */
#include "cli/support/RunKt57.h"
#include "model/Document.h"
#include "model/ImageFile.h"
#include "report/ReportPages.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace kt57 {
namespace {

using test::Bytes;

// Pads the image to kImageFileSize with zero bytes, so the file has the saved file length.
Bytes imageFile(const MemoryImage& image)
{
    Bytes bytes(image.begin(), image.end());
    bytes.resize(kImageFileSize, 0);
    return bytes;
}

// The pages of the tool's output: a line holding a form feed separates them.
std::vector<std::vector<std::string>> pagesOf(const std::string& out)
{
    // Starts with one empty page, so output with no form feed line yields one page, and empty
    // output yields one empty page.
    std::vector<std::vector<std::string>> pages(1);
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        // A last line without a newline fails the test and is dropped rather than counted.
        if (end == std::string::npos) {
            ADD_FAILURE() << "the output does not end with a newline";
            break;
        }
        const std::string line = out.substr(start, end - start);
        if (line == "\f")
            pages.emplace_back();
        else
            pages.back().push_back(line);
        start = end + 1;
    }
    return pages;
}

// Builds the expected pages in-process: the image is decoded by unpackImage, then Report's pages
// are taken in order, numbered from 1 to pageCount.
std::vector<std::vector<std::string>> reportPages(const MemoryImage& image, const std::string& file)
{
    ImageData data;
    data.image = image;
    unpackImage(data);
    const Report report(data.image, data.table, data.system, file);
    std::vector<std::vector<std::string>> pages;
    for (int page = 1; page <= report.pageCount(); ++page)
        pages.push_back(report.pageLines(page));
    return pages;
}

// Group heading lines are not channel rows, so the width and row count checks skip them.
bool isGroupLine(const std::string& line)
{
    return line == "***MR***" || line == "***Book MR***" || line == "***Weather***";
}

TEST(ReportCommand, PrintsEveryPageOfTheDefaultImage)
{
    const test::TempFolder folder;
    // The file sits in a subfolder under a name with a space; the argument is single-quoted for
    // the shell, and the report header is expected to show only the last path component.
    std::filesystem::create_directory(folder / "radios");
    test::writeBytes(folder / "radios" / "club radio.k57", imageFile(defaultImage()));

    const test::Kt57Run run = test::runKt57("report 'radios/club radio.k57'", folder.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const auto pages = pagesOf(run.out);
    EXPECT_EQ(pages, reportPages(defaultImage(), "club radio.k57"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].at(2).starts_with("           File Name:  club radio.k57 "))
        << pages[0].at(2);
    EXPECT_EQ(pages[1].back(), "10  AM  WX-10     118.000  ---.---  25k    ---- - - - Simplex");
}

TEST(ReportCommand, PrintsAReportOfAnyImage)
{
    const test::TempFolder folder;
    // A fixed seed keeps the twelve random images the same on every run.
    std::mt19937 random(410);
    std::vector<MemoryImage> images{MemoryImage{}, MemoryImage{}};
    images[1].fill(0xFF);
    for (int i = 0; i < 12; ++i) {
        MemoryImage image;
        for (std::uint8_t& byte : image)
            byte = static_cast<std::uint8_t>(random());
        images.push_back(image);
    }

    for (std::size_t i = 0; i < images.size(); ++i) {
        test::writeBytes(folder / "any.k57", imageFile(images[i]));
        const test::Kt57Run run = test::runKt57("report any.k57", folder.path());
        ASSERT_EQ(run.status, 0) << "image " << i;
        const auto pages = pagesOf(run.out);
        EXPECT_EQ(pages, reportPages(images[i], "any.k57")) << "image " << i;

        ASSERT_GE(pages.size(), 2u) << "image " << i;
        // For any image, the first page must hold 49 lines. On each later page, the lines after
        // the first six are channel rows or group headings; each row must be 61 or 62 characters
        // wide, and a page must hold from 1 to 70 rows.
        EXPECT_EQ(pages[0].size(), 49u) << "image " << i;
        for (std::size_t page = 1; page < pages.size(); ++page) {
            std::size_t rows = 0;
            for (std::size_t line = 6; line < pages[page].size(); ++line) {
                if (isGroupLine(pages[page][line]))
                    continue;
                ++rows;
                EXPECT_GE(pages[page][line].size(), 61u) << "image " << i << " page " << page;
                EXPECT_LE(pages[page][line].size(), 62u) << "image " << i << " page " << page;
            }
            EXPECT_LE(rows, 70u) << "image " << i << " page " << page;
            EXPECT_GE(rows, 1u) << "image " << i << " page " << page;
        }
    }
}

TEST(ReportCommand, AFileThatCannotBeReadFails)
{
    const test::TempFolder folder;
    test::writeBytes(folder / "short.k57", Bytes(4095, 0));
    const test::Kt57Run run = test::runKt57("report short.k57", folder.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Problem reading from file\nFile Name = short.k57\n");
}

TEST(ReportCommand, AReportThatCannotBeWrittenFails)
{
    const test::TempFolder folder;
    test::writeBytes(folder / "in.k57", imageFile(defaultImage()));
    // Built by hand instead of through runKt57 so that standard output can go to /dev/full, where
    // every write fails for lack of space; only standard error is kept, in a file in the test
    // folder.
    const std::string command = "cd '" + folder.path().string() + "' && " KT57_BIN_DIR
                                "/kt57 report in.k57 >/dev/full 2>err";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, and WEXITSTATUS only means something once WIFEXITED
    // holds.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(test::readText(folder / "err"),
              "kt57 report: the report could not be written completely\n");
}

} // namespace
} // namespace kt57
