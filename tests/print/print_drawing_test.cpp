// The report's pages drawn on a printer in PDF mode, read back as text.

#include "print/ReportDrawing.h"
#include "print/ReportPdf.h"
#include "print/support/PdfText.h"

#include "support/TempFolder.h"

#include <QPageLayout>
#include <QPrinter>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using test::PageTexts;

QPageLayout portrait(QPageSize::PageSizeId size)
{
    return QPageLayout(QPageSize(size), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

// Prints `report` on a PDF printer with `layout`, and returns what printReport returned.
int printToPdf(const Report& report, const std::filesystem::path& pdf, const QPageLayout& layout,
               const QPageRanges& pages = {})
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setPageLayout(layout);
    return printReport(printer, report, pages);
}

TEST(PrintDrawing, EveryPageOfTheReportPrintsWithItsLines)
{
    const test::TempFolder folder;
    // The default image's two pages; then 140 channels on two channel pages and 141 on three,
    // the last with one row.
    for (int listed : {12, 140, 141}) {
        SCOPED_TRACE(listed);
        const ImageData data = test::imageListing(listed);
        const Report report(data.image, data.table, data.system, "/radios/club.k57");
        const auto pdf = folder / "report.pdf";
        EXPECT_EQ(printToPdf(report, pdf, portrait(QPageSize::A4)), report.pageCount());

        const PageTexts pages = test::pdfPageTexts(pdf);
        EXPECT_EQ(pages.size(), static_cast<std::size_t>(report.pageCount()));
        test::expectSamePages(pages, test::reportPageTexts(report));
    }
}

TEST(PrintDrawing, TheLongestPageFitsSmallPaperAndTheWidestLineLandscape)
{
    const test::TempFolder folder;
    const ImageData data = test::imageListing(150);
    const Report report(data.image, data.table, data.system, "/radios/club.k57");
    for (const QPageLayout& layout :
         {portrait(QPageSize::A6), portrait(QPageSize::Letter),
          QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(25, 25, 25, 25),
                      QPageLayout::Millimeter)}) {
        SCOPED_TRACE(layout.pageSize().name().toStdString());
        const auto pdf = folder / "report.pdf";
        ASSERT_EQ(printToPdf(report, pdf, layout), report.pageCount());
        // A line cut off at the edge of the paper loses its end; one beyond the foot is lost.
        test::expectSamePages(test::pdfPageTexts(pdf), test::reportPageTexts(report));
    }
}

TEST(PrintDrawing, OnlyThePagesAskedForPrint)
{
    const test::TempFolder folder;
    const ImageData data = test::imageListing(141);
    const Report report(data.image, data.table, data.system, "<none>");
    const PageTexts all = test::reportPageTexts(report);

    // Four pages: the parameter page and three channel pages.
    QPageRanges channelPages;
    channelPages.addRange(2, 9);
    EXPECT_EQ(printToPdf(report, folder / "pages.pdf", portrait(QPageSize::A4), channelPages), 3);
    test::expectSamePages(test::pdfPageTexts(folder / "pages.pdf"), PageTexts(all.begin() + 1, all.end()));

    // A range past the last page prints nothing, and the printer never starts.
    QPageRanges beyond;
    beyond.addPage(5);
    EXPECT_EQ(printToPdf(report, folder / "none.pdf", portrait(QPageSize::A4), beyond), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "none.pdf"));
}

TEST(PrintDrawing, APrinterThatCannotStartIsReported)
{
    const test::TempFolder folder;
    const ImageData data = test::imageListing(12);
    const Report report(data.image, data.table, data.system, "<none>");
    // A folder where the PDF file should go.
    EXPECT_EQ(printToPdf(report, folder.path(), portrait(QPageSize::A4)), -1);
}

TEST(ReportPdf, WritesTheWholeReportOrLeavesTheFileAsItWas)
{
    const test::TempFolder folder;
    const ImageData data = test::imageListing(141);
    const Report report(data.image, data.table, data.system, "club.k57");

    EXPECT_EQ(writeReportPdf(report, folder / "report.pdf"), ReportPdfResult::Written);
    test::expectSamePages(test::pdfPageTexts(folder / "report.pdf"), test::reportPageTexts(report));

    EXPECT_EQ(writeReportPdf(report, folder / "missing" / "report.pdf"), ReportPdfResult::CannotCreate);
    std::filesystem::create_directory(folder / "a folder");
    EXPECT_EQ(writeReportPdf(report, folder / "a folder"), ReportPdfResult::CannotCreate);
    EXPECT_TRUE(std::filesystem::is_empty(folder / "a folder"));
}

} // namespace
} // namespace kt57
