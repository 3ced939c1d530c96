// File > Print, Print Preview and Print Setup on the program's kept printer.

#include "print/CKTPreview.h"
#include "print/ReportPrinting.h"
#include "print/support/PdfText.h"

#include "model/ProgramState.h"
#include "model/Strings.h"
#include "support/gui/DialogsWorld.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using test::whenDialogActive;

// The name the header shows for the printer the tests print on: with no printer installed, the
// print to file.
std::string usedPrinterName(const QPrinter& printer)
{
    return printer.printerName().isEmpty() ? kPrintToFileName : printer.printerName().toStdString();
}

// The members depend on those declared before them: context comes from world, and printing needs
// both context and window. Reordering them would use a member before it is built.
class ReportPrintingTest : public ::testing::Test {
protected:
    ReportPrintingTest() { window.show(); }

    test::DialogsWorld world;
    AppContext context = world.context();
    QWidget window;
    ReportPrinting printing{context, &window};
};

TEST_F(ReportPrintingTest, ThePreviewShowsEveryPageUnderItsOwnToolbar)
{
    // The name differs from the one the printer reports, so the test can see the closed preview
    // overwrite it and emit printerNameChanged once.
    g_strPrinterName = "Office Laser";
    QSignalSpy printerNamed(&printing, &ReportPrinting::printerNameChanged);
    QSignalSpy closed(&printing, &ReportPrinting::previewClosed);
    bool shown = false;
    // The callback runs while showPreview is still blocked on the preview. Triggering Close inside
    // it is what lets showPreview return.
    whenDialogActive("preview", [&](QWidget& dialog) {
        shown = true;
        auto& preview = static_cast<CKTPreview&>(dialog);
        EXPECT_TRUE(printing.isRunning());
        // The default image's report has two pages, and the preview opens on page 1.
        EXPECT_EQ(preview.pages()->pageCount(), 2);
        EXPECT_EQ(preview.pages()->currentPage(), 1);

        QStringList shownButtons;
        for (QAction* action : preview.findChild<QToolBar*>()->actions())
            if (action->isVisible())
                shownButtons << action->text();
        EXPECT_EQ(shownButtons, QStringList({"&Print...", "&Next Page", "Pre&v Page", "Zoom &In",
                                             "Zoom &Out", "&Close"}));
        // The page count action exists but is hidden and disabled. Its text names the two-page
        // view it would switch to.
        QAction* pageCount = preview.command(CKTPreview::PageCount);
        EXPECT_FALSE(pageCount->isVisible());
        EXPECT_FALSE(pageCount->isEnabled());
        EXPECT_EQ(pageCount->text(), "&Two Page");  // one page is shown

        QAction* next = preview.command(CKTPreview::NextPage);
        QAction* previous = preview.command(CKTPreview::PrevPage);
        EXPECT_TRUE(next->isEnabled());
        // Prev is off on the first page and Next on the last, so one Next from page 1 of 2 swaps
        // both states.
        EXPECT_FALSE(previous->isEnabled());
        next->trigger();
        EXPECT_EQ(preview.pages()->currentPage(), 2);
        EXPECT_FALSE(next->isEnabled());
        EXPECT_TRUE(previous->isEnabled());

        QAction* zoomIn = preview.command(CKTPreview::ZoomIn);
        QAction* zoomOut = preview.command(CKTPreview::ZoomOut);
        EXPECT_FALSE(zoomOut->isEnabled());
        const qreal fitted = preview.pages()->zoomFactor();
        // Two zoom-in steps take the factor past three times the fitted one and reach the limit.
        // Two zoom-out steps return exactly to the fitted factor.
        zoomIn->trigger();
        zoomIn->trigger();
        EXPECT_GT(preview.pages()->zoomFactor(), fitted * 3);
        EXPECT_FALSE(zoomIn->isEnabled());
        zoomOut->trigger();
        zoomOut->trigger();
        EXPECT_DOUBLE_EQ(preview.pages()->zoomFactor(), fitted);
        // Zooming must not make the page count action visible again.
        EXPECT_FALSE(pageCount->isVisible());

        preview.command(CKTPreview::Close)->trigger();
    });
    printing.showPreview();

    EXPECT_TRUE(shown);
    EXPECT_FALSE(printing.isRunning());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(printerNamed.count(), 1);
    // Closing the preview stores the printer's name in g_strPrinterName and shows no prompt.
    EXPECT_EQ(g_strPrinterName, usedPrinterName(printing.printer()));
    EXPECT_EQ(world.prompts.shown.size(), 0u);
}

TEST_F(ReportPrintingTest, PrintInThePreviewClosesItAndOpensThePrintDialog)
{
    bool printDialog = false;
    whenDialogActive("preview", [&](QWidget& dialog) {
        whenDialogActive("printDialog", [&](QWidget& print) {
            printDialog = true;
            // The preview has already been closed and released by the time the print dialog is
            // active.
            EXPECT_EQ(printing.preview(), nullptr);
            // Rejecting the print dialog ends the whole run, so showPreview returns with nothing
            // running.
            static_cast<QDialog&>(print).reject();
        });
        static_cast<CKTPreview&>(dialog).command(CKTPreview::Print)->trigger();
    });
    printing.showPreview();
    EXPECT_TRUE(printDialog);
    EXPECT_FALSE(printing.isRunning());
}

TEST_F(ReportPrintingTest, PrintWritesTheReportWhereThePrintDialogSays)
{
    g_strPrinterName = "Office Laser";
    QSignalSpy printerNamed(&printing, &ReportPrinting::printerNameChanged);
    const auto pdf = world.folder / "report.pdf";
    // The output file is set before print is called; accepting the dialog keeps it, so the report
    // lands at pdf.
    printing.printer().setOutputFileName(QString::fromStdString(pdf.string()));
    whenDialogActive("printDialog", [](QWidget& dialog) { static_cast<QDialog&>(dialog).accept(); });
    printing.print();

    ImageData& data = world.document.data();
    // The expected pages are built from the world's document and g_szCurrentFile, so they must
    // match what print drew.
    const Report report(data.image, data.table, data.system, g_szCurrentFile);
    test::expectSamePages(test::pdfPageTexts(pdf), test::reportPageTexts(report));
    EXPECT_EQ(g_strPrinterName, usedPrinterName(printing.printer()));
    EXPECT_EQ(printerNamed.count(), 1);
    EXPECT_FALSE(printing.isRunning());
}

TEST_F(ReportPrintingTest, CancelInThePrintDialogPrintsNothing)
{
    g_strPrinterName = "Office Laser";
    const auto pdf = world.folder / "report.pdf";
    printing.printer().setOutputFileName(QString::fromStdString(pdf.string()));
    whenDialogActive("printDialog", [](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
    printing.print();
    // Cancel must neither create the file nor change the kept printer name.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(g_strPrinterName, "Office Laser");
}

TEST_F(ReportPrintingTest, APrintThatCannotBeMadeIsReported)
{
    const std::string folder = world.folder.path().string();
    // A folder given as the output file stops the printer from starting. The failure is reported
    // by a single PrintFailed prompt naming that output.
    printing.printer().setOutputFileName(QString::fromStdString(folder));
    whenDialogActive("printDialog", [](QWidget& dialog) { static_cast<QDialog&>(dialog).accept(); });
    printing.print();
    ASSERT_EQ(world.prompts.shownIds(), std::vector<int>{str::PrintFailed});
    EXPECT_EQ(world.prompts.shown[0].text, "The report could not be printed on " + folder + ".");
    EXPECT_FALSE(printing.isRunning());
}

TEST_F(ReportPrintingTest, PrintSetupKeepsThePrinterChosen)
{
    g_strPrinterName = "Office Laser";
    QSignalSpy printerNamed(&printing, &ReportPrinting::printerNameChanged);
    whenDialogActive("printSetupDialog", [](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
    // On cancel, setUp returns false and leaves the name and signal untouched. On OK it returns
    // true, stores the printer's name and emits once.
    EXPECT_FALSE(printing.setUp());
    EXPECT_EQ(g_strPrinterName, "Office Laser");
    EXPECT_EQ(printerNamed.count(), 0);

    whenDialogActive("printSetupDialog", [](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Print Setup");
        EXPECT_EQ(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text(), "OK");
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_TRUE(printing.setUp());
    EXPECT_EQ(g_strPrinterName, usedPrinterName(printing.printer()));
    EXPECT_EQ(printerNamed.count(), 1);
}

} // namespace
} // namespace kt57
