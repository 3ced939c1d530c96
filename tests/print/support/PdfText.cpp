/*
 * Helpers for the print tests. pdftotext's layout output is split at form feeds into pages, and
 * each page's lines are normalised. The report's own lines are treated the same way, so the two
 * can be compared page by page. imageListing builds images with a chosen number of listed
 * channels, which controls how many channel pages the report has.
 */
#include "print/support/PdfText.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>

namespace kt57::test {

PageTexts pdfPageTexts(const std::filesystem::path& pdf)
{
    // With '-', pdftotext writes to stdout. A nonzero exit fails the test with its stderr, but
    // whatever output it gave is still parsed.
    ChildProcess extract("/usr/bin/pdftotext", {"-layout", pdf.string(), "-"}, pdf.parent_path());
    const ChildResult result = extract.wait(std::chrono::seconds(60));
    EXPECT_EQ(result.status, 0) << result.err;

    PageTexts pages;
    std::istringstream text(result.out);
    std::string page;
    // Reading up to each '\f' yields one chunk per page.
    while (std::getline(text, page, '\f')) {
        std::vector<std::string> lines;
        std::istringstream pageText(page);
        for (std::string line; std::getline(pageText, line);)
            lines.push_back(line);
        pages.push_back(normalisedLines(lines));
    }
    // pdftotext ends the last page with a form feed too.
    if (!pages.empty() && pages.back().empty())
        pages.pop_back();
    return pages;
}

std::vector<std::string> normalisedLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> normalised;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string joined;
        // operator>> splits on any whitespace, so runs of blanks collapse to one and blanks at
        // either end disappear.
        for (std::string word; words >> word;)
            joined += (joined.empty() ? "" : " ") + word;
        if (!joined.empty())
            normalised.push_back(joined);
    }
    return normalised;
}

PageTexts reportPageTexts(const Report& report)
{
    PageTexts pages;
    for (int page = 1; page <= report.pageCount(); ++page)
        pages.push_back(normalisedLines(report.pageLines(page)));
    return pages;
}

void expectSamePages(const PageTexts& actual, const PageTexts& expected)
{
    ASSERT_EQ(actual.size(), expected.size()) << "pages";
    for (std::size_t page = 0; page < expected.size(); ++page) {
        // A differing line count is reported, but the shared lines are still compared. The ASSERT
        // stops at the first line that differs, naming its page and line.
        EXPECT_EQ(actual[page].size(), expected[page].size()) << "lines of page " << page + 1;
        const std::size_t lines = std::min(actual[page].size(), expected[page].size());
        for (std::size_t line = 0; line < lines; ++line)
            ASSERT_EQ(actual[page][line], expected[page][line])
                << "page " << page + 1 << ", line " << line + 1;
    }
}

ImageData imageListing(int listed)
{
    ImageData data;
    data.image = defaultImage();
    unpackImage(data);
    // The default image lists MR 1, BOOK 1 and the ten WEATHER channels.
    for (int index = 1; index < listed - 11; ++index) {
        ChannelData& channel = data.table.entries.at(static_cast<std::size_t>(index));
        channel.empty = 0;
        channel.tag = "CH" + std::to_string(index + 1);
    }
    return data;
}

} // namespace kt57::test
