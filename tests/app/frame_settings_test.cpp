// The Common menu: each settings dialog opened from its command, changed with the keyboard and
// closed with OK changes the image (and the grid) as one undo step; Cancel changes nothing.

#include "app/support/FrameWorld.h"
#include "settings/support/SettingsDialogTest.h"

#include "app/MainFrame.h"
#include "editor/CMSFlexGrid.h"
#include "editor/ChannelCellText.h"
#include "editor/MainView.h"
#include "model/ImageFile.h"
#include "model/ProgramState.h"
#include "model/SystemRules.h"
#include "model/VfoPage.h"
#include "settings/FilterEdit.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace kt57 {
namespace {

// The grid column whose text firstReceiveCell reads; it shows "150.000" for the fixture's channel.
constexpr int kReceiveColumn = 3;
// The combo box id is the system list base plus the receive-expansion row's offset.
constexpr int kReceiveExpansionList = kSystemFirstListId + RowReceiveExpansion;
// The list id used on the Common sheet's second page, which showPage(sheet, 1) brings up before
// the list is looked up.
constexpr int kRxSaveList = 4722;

using test::buttonOf;
using test::entryOf;
using test::listOf;
using test::showPage;

// Each test gets a fresh world and frame with one known channel on disk, so the image, the grid
// text and the undo history all start from the same file.
class FrameSettingsTest : public ::testing::Test {
protected:
    // In maintenance mode, a file opened with MR channel 1 on FM 150.000 MHz, outside Book Only.
    FrameSettingsTest()
    {
        // This is set before makeFrame so that the frame is built in maintenance mode.
        g_bMaintenanceMode = 1;
        frame = world.makeFrame();
        ImageData& data = world.document.data();
        data.system.bookOnly = 0;
        data.system.receiveExpansion = 1;
        data.table.entries[0].mode = ModeFm;
        data.table.entries[0].rxHz = 150000000;
        // The fields edited above are packed into data.image before it is written, because
        // WriteImageFile takes the raw image.
        packImage(data);
        const std::string path = (world.folder / "test.K57").string();
        EXPECT_TRUE(WriteImageFile(path, data.image, g_abFileTrailer, world.prompts));
        // Opening the written file leaves an empty history. The Cancel tests depend on that when
        // they check canUndo() is false.
        world.document.openFromCommandLine(path);
    }

    // Runs `command` with `script` driving the dialog named `objectName`.
    void run(int command, const char* objectName, std::function<void(QWidget&)> script)
    {
        // The script is registered before the trigger because it must act while the dialog opened
        // by the command is active. The trigger returns only after the script has closed the
        // dialog.
        test::whenDialogActive(QString::fromLatin1(objectName), std::move(script));
        frame->action(command)->trigger();
    }

    ImageData& data() { return world.document.data(); }
    QString firstReceiveCell() const
    {
        // Row kGridHeadingRows is the first row below the headings, which holds MR channel 1.
        return frame->view()->grid()->GetTextMatrix(kGridHeadingRows, kReceiveColumn);
    }

    test::FrameWorld world;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FrameSettingsTest, SystemReceiveExpansionOffReroundsTheGridAsOneUndoStep)
{
    // This is the baseline: with receive expansion on, the 150 MHz channel shows unchanged.
    ASSERT_EQ(firstReceiveCell(), "150.000");
    run(cmd::System, "systemParameters", [](QWidget& dialog) {
        QComboBox* receiveExpansion = listOf(dialog, kReceiveExpansionList);
        receiveExpansion->setFocus();
        QTest::keyClick(receiveExpansion, Qt::Key_Up);  // Disable
        // The test reaches OK by tabbing and presses it with Space, so the whole change goes
        // through the keyboard.
        test::tabTo(buttonOf(dialog, "ok"));
        QTest::keyClick(buttonOf(dialog, "ok"), Qt::Key_Space);
    });

    // After OK the masked bits of byte 47 must read zero. The same 150 MHz channel is then shown
    // as 136.975, so the grid was redrawn from the new setting.
    EXPECT_EQ(data().image[47] & 0x05, 0);
    EXPECT_EQ(firstReceiveCell(), "136.975");
    EXPECT_EQ(world.document.history().undoName(), "System Parameters");
    EXPECT_EQ(g_bDataChanged, 1);
}

TEST_F(FrameSettingsTest, SystemCancelKeepsImageGridAndHistory)
{
    // The image is copied so that Cancel can be checked byte for byte against it.
    const MemoryImage before = data().image;
    run(cmd::System, "systemParameters", [](QWidget& dialog) {
        // A change is made first, so that Cancel has something to throw away.
        QTest::keyClick(listOf(dialog, kReceiveExpansionList), Qt::Key_Up);
        QTest::mouseClick(buttonOf(dialog, "cancel"), Qt::LeftButton);
    });

    EXPECT_EQ(data().image, before);
    EXPECT_EQ(firstReceiveCell(), "150.000");
    EXPECT_FALSE(world.document.history().canUndo());
}

TEST_F(FrameSettingsTest, VfoFrequencyTypedAndOkIsStoredAsOneUndoStep)
{
    run(cmd::VfoAB, "vfoSheet", [](QWidget& sheet) {
        QWidget* receive = entryOf(sheet, kVfoAPageIds.receive);
        receive->setFocus();
        QTest::keyClicks(receive, QStringLiteral("121.5"));
        // Return commits the typed field before OK is clicked.
        QTest::keyClick(receive, Qt::Key_Return);
        QTest::mouseClick(buttonOf(sheet, "ok"), Qt::LeftButton);
    });

    // AM 25k: 121.500 MHz counted in 6250 Hz units
    const int count = data().image[124 + 10] << 8 | data().image[124 + 11];
    EXPECT_EQ(count, 121500000 / 6250);
    EXPECT_EQ(world.document.history().undoName(), "VFO A/B Parameters");
    EXPECT_EQ(g_bDataChanged, 1);
}

TEST_F(FrameSettingsTest, CommonOkIsOneUndoStepAndCancelNone)
{
    // Cancel runs before OK in the same fixture. canUndo() being false shows that Cancel added no
    // step.
    const MemoryImage before = data().image;
    run(cmd::Common, "commonSheet", [](QWidget& sheet) {
        QTest::keyClick(listOf(sheet, 4700), Qt::Key_Up);
        QTest::mouseClick(buttonOf(sheet, "cancel"), Qt::LeftButton);
    });
    EXPECT_EQ(data().image, before);
    EXPECT_FALSE(world.document.history().canUndo());

    run(cmd::Common, "commonSheet", [](QWidget& sheet) {
        showPage(sheet, 1);
        QComboBox* rxSave = listOf(sheet, kRxSaveList);
        rxSave->setFocus();
        QTest::keyClick(rxSave, Qt::Key_Down);
        QTest::keyClick(rxSave, Qt::Key_Return);  // Enter on the TX/RX page acts as OK
    });
    // Key_Down must raise the low three bits of byte 113 by one. This holds only while their
    // starting value is below 7, since the masked result can never reach 8.
    EXPECT_EQ(data().image[113] & 0x07, (before[113] & 0x07) + 1);
    EXPECT_EQ(world.document.history().undoName(), "Common Parameters");
}

} // namespace
} // namespace kt57
