// The System Parameters dialog: its lists and rows, the help line, Enter in a list, OK from the
// OK button, and Cancel.

#include "settings/support/SettingsDialogTest.h"

#include "model/ProgramState.h"
#include "model/SystemRules.h"
#include "settings/SystemParametersDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using test::buttonOf;
using test::helpPane;
using test::keyPane;
using test::listOf;

// Each row's list has the id kSystemFirstListId plus the row value, so a row of 3 maps to
// kSystemFirstListId + 3; the tests use this to find a row's QComboBox.
constexpr int listId(int row)
{
    return kSystemFirstListId + row;
}

class SystemDialogTest : public test::SettingsDialogTest {
protected:
    SystemDialogTest()
    {
        // Every test in this fixture starts from bookOnly 0 and receiveExpansion 1. The channel
        // table passed to the callback is left as it is.
        prepare([](SystemSettings& system, ChannelTable&) {
            system.bookOnly = 0;
            system.receiveExpansion = 1;
        });
    }
};

// Runs the whole sequence inside one opening of the dialog. Because Cancel closes it at the end,
// runSystem returns false.
TEST_F(SystemDialogTest, HelpLineFollowsTheFocusAndEnterInAListKeepsTheDialogOpen)
{
    // The callback only copies values into these locals. The EXPECTs run after runSystem has
    // returned, once the dialog is closed.
    QString firstHelp, firstKey, secondHelp, title;
    bool openAfterEnter = false;
    int modeItems = 0;
    QString firstModeItem;

    const bool ok = runSystem([&](QWidget& dialog) {
        title = dialog.windowTitle();
        firstHelp = helpPane(dialog);
        firstKey = keyPane(dialog);
        // The Tab goes to whatever widget has the focus when the dialog opens. The help line read
        // next must then describe the Current Mode row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        secondHelp = helpPane(dialog);
        QComboBox* mode = listOf(dialog, listId(RowCurrentMode));
        modeItems = mode->count();
        firstModeItem = mode->itemText(0);
        // Return on a list must not close the dialog, which isVisible confirms. Without the Cancel
        // click that follows, the dialog would stay open.
        QTest::keyClick(mode, Qt::Key_Return);
        openAfterEnter = dialog.isVisible();
        QTest::mouseClick(buttonOf(dialog, "cancel"), Qt::LeftButton);
    });

    EXPECT_FALSE(ok);
    EXPECT_EQ(title, "System Parameters");
    EXPECT_EQ(firstHelp, "Select VFO A/B (VFO A/VFO B)");
    EXPECT_EQ(firstKey, "<SELECT>");
    EXPECT_EQ(secondHelp, "Select Current Mode (VFO/MR/BookMR/WX)");
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(modeItems, 3);  // the built-in image has no weather band
    EXPECT_EQ(firstModeItem, "VFO    ");
}

// A Down arrow moves the ANL list one item. Tabbing to OK and pressing Return must then store the
// change in three places: the top bit of image byte 45, system.anlStatus, and the g_bDataChanged
// flag.
TEST_F(SystemDialogTest, ListChangedWithTheKeyboardIsStoredByOk)
{
    const bool ok = runSystem([](QWidget& dialog) {
        QComboBox* anl = listOf(dialog, listId(RowAnlStatus));
        anl->setFocus();
        QTest::keyClick(anl, Qt::Key_Down);
        // Focus reaches OK by tabbing, so the OK is given from the keyboard rather than with a
        // mouse click.
        test::tabTo(buttonOf(dialog, "ok"));
        QTest::keyClick(buttonOf(dialog, "ok"), Qt::Key_Return);
    });

    EXPECT_TRUE(ok);
    EXPECT_EQ(data().image[45] & 0x80, 0x80);
    EXPECT_EQ(data().system.anlStatus, 1);
    EXPECT_EQ(g_bDataChanged, 1);
}

TEST_F(SystemDialogTest, CancelLeavesTheImageAsItOpened)
{
    MemoryImage opened{};
    const bool ok = runSystem([&](QWidget& dialog) {
        // The copy is taken inside the callback, after the dialog has opened. Cancel is therefore
        // compared against the image as the dialog saw it.
        opened = data().image;
        QTest::keyClick(listOf(dialog, listId(RowAnlStatus)), Qt::Key_Down);
        QTest::keyClick(listOf(dialog, listId(RowEmergencyMode)), Qt::Key_Down);
        // Escape goes to the focused widget and must end the dialog the same way Cancel does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });

    EXPECT_FALSE(ok);
    EXPECT_EQ(data().image, opened);
    // Both settings stay 0 although their lists were moved, so the Down presses changed only the
    // dialog.
    EXPECT_EQ(data().system.anlStatus, 0);
    EXPECT_EQ(data().system.emergencyMode, 0);
}

TEST_F(SystemDialogTest, ExpansionRowsOnlyInMaintenanceModeAndEmergencyDisablesDualWatch)
{
    for (const int maintenance : {0, 1}) {
        // The global is set before each run, so the dialog opened in that pass sees the mode.
        g_bMaintenanceMode = maintenance;
        // Each flag starts at the opposite of its expected value. If the callback never ran, the
        // checks below fail instead of passing by default.
        bool receiveExpansionShown = !maintenance, pitchShown = true;
        bool dualWatchBefore = false, dualWatchAfter = true, labelAfter = true;
        runSystem([&](QWidget& dialog) {
            receiveExpansionShown = listOf(dialog, listId(RowReceiveExpansion))->isVisible();
            pitchShown = listOf(dialog, listId(RowPitchControl))->isVisible();
            QComboBox* dualWatch = listOf(dialog, listId(RowDualWatch));
            dualWatchBefore = dualWatch->isEnabled();
            QTest::keyClick(listOf(dialog, listId(RowEmergencyMode)), Qt::Key_Down);
            dualWatchAfter = dualWatch->isEnabled();
            // The label whose buddy is the dual-watch list must be disabled together with the
            // list.
            for (QLabel* label : dialog.findChildren<QLabel*>())
                if (label->buddy() == dualWatch)
                    labelAfter = label->isEnabled();
            QTest::mouseClick(buttonOf(dialog, "cancel"), Qt::LeftButton);
        });
        EXPECT_EQ(receiveExpansionShown, maintenance == 1);
        // The pitch-control row stays hidden in both passes, with or without maintenance mode.
        EXPECT_FALSE(pitchShown);
        EXPECT_TRUE(dualWatchBefore);
        EXPECT_FALSE(dualWatchAfter);
        EXPECT_FALSE(labelAfter);
    }
}

} // namespace
} // namespace kt57
