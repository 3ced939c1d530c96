// The main window's printing commands: the preview from the File menu, the header after a job,
// and a close of the window while the preview is open.

#include "app/support/FrameWorld.h"

#include "app/MainFrame.h"
#include "editor/MainView.h"
#include "model/ProgramState.h"
#include "print/CKTPreview.h"
#include "print/ReportPrinting.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using test::FrameWorld;
using test::whenDialogActive;

// The text of the header label named "printer" in the main view.
QString headerPrinter(CMainFrame& frame)
{
    return frame.view()->findChild<QLabel*>(QStringLiteral("printer"))->text();
}

TEST(FramePrint, PrintPreviewShowsTheDefaultImagesTwoPagesAndTheHeaderTheNewPrinter)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    // A made-up printer name is set first, so the checks below show that the preview replaced it
    // and the header was updated to the new name.
    g_strPrinterName = "Office Laser";
    frame->view()->updateHeader();

    int pages = 0;
    // Armed before the trigger: it records the preview's page count and rejects the dialog, after
    // which the trigger returns and pages can be checked.
    whenDialogActive("preview", [&](QWidget& dialog) {
        pages = static_cast<CKTPreview&>(dialog).pages()->pageCount();
        static_cast<QDialog&>(dialog).reject();
    });
    frame->action(cmd::FilePrintPreview)->trigger();

    EXPECT_EQ(pages, 2);
    EXPECT_NE(g_strPrinterName, "Office Laser");
    EXPECT_EQ(headerPrinter(*frame), QString::fromStdString(g_strPrinterName));
}

TEST(FramePrint, PrintAndItsToolbarButtonOpenThePrintDialog)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    QAction* print = frame->action(cmd::FilePrint);
    int dialogs = 0;
    // Each call arms a handler for one print dialog, so it is armed again before the second way of
    // printing; both must open it, giving two.
    const auto cancelPrintDialog = [&] {
        whenDialogActive("printDialog", [&](QWidget& dialog) {
            ++dialogs;
            static_cast<QDialog&>(dialog).reject();
        });
    };
    cancelPrintDialog();
    print->trigger();
    cancelPrintDialog();
    QTest::mouseClick(frame->findChild<QToolBar*>()->widgetForAction(print), Qt::LeftButton);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(frame->action(cmd::FilePrint)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

TEST(FramePrint, AClosedWindowDuringThePreviewEndsThePreviewAndAsksNothing)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    // The data is marked changed, yet a close while the preview is open asks nothing: the printing
    // stops, the window stays and the flag is untouched.
    g_bDataChanged = 1;
    bool closeAsked = false;
    whenDialogActive("preview", [&](QWidget&) {
        closeAsked = true;
        frame->close();
    });
    frame->action(cmd::FilePrintPreview)->trigger();

    EXPECT_TRUE(closeAsked);
    EXPECT_FALSE(frame->printing()->isRunning());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(world.prompts.shown.empty());
    EXPECT_EQ(g_bDataChanged, 1);
}

} // namespace
} // namespace kt57
