// The Common sheet: its pages and buttons, Enter on each page, the help line, OK and Cancel.

#include "settings/support/SettingsDialogTest.h"

#include "model/ProgramState.h"
#include "settings/PtSheetS.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using test::buttonOf;
using test::helpPane;
using test::keyPane;
using test::listOf;
using test::showPage;

// Control ids; listOf finds the combo box named "control" followed by the id.
constexpr int kRxSave = 4722;
constexpr int kVox = 4749;
constexpr int kScanPauseLamp = 4700;

using CommonSheetTest = test::SettingsDialogTest;

TEST_F(CommonSheetTest, ThreePagesOkAndCancelOnly)
{
    QString title;
    QStringList tabs, buttons;
    // Reads the title, the tabs and the buttons while the sheet is open, then cancels it so
    // runCommon returns.
    runCommon([&](QWidget& sheet) {
        title = sheet.windowTitle();
        const QTabBar* bar = sheet.findChild<QTabWidget*>()->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            tabs << bar->tabText(i);
        // Collects every push button on the sheet, so the check also proves that OK and Cancel are
        // the only ones.
        for (const QPushButton* button : sheet.findChildren<QPushButton*>())
            buttons << button->text();
        QTest::mouseClick(buttonOf(sheet, "cancel"), Qt::LeftButton);
    });
    EXPECT_EQ(title, "Common");
    // In Qt tab text a single '&' marks a shortcut letter, so "&&" shows one literal '&'.
    EXPECT_EQ(tabs, QStringList({"Display && Sound", "TX/RX", "Key Set/Misc"}));
    EXPECT_EQ(buttons, QStringList({"OK", "Cancel"}));
}

TEST_F(CommonSheetTest, EnterInATxRxListClosesTheSheetAsOk)
{
    QString help, key;
    const bool ok = runCommon([&](QWidget& sheet) {
        showPage(sheet, 1);
        QComboBox* rxSave = listOf(sheet, kRxSave);
        rxSave->setFocus();
        // The help and key panes are read right after the list takes focus, before any key is
        // pressed.
        help = helpPane(sheet);
        key = keyPane(sheet);
        // Down moves RX Save one entry on from its default, and on the TX/RX page Return then
        // accepts the whole sheet.
        QTest::keyClick(rxSave, Qt::Key_Down);
        QTest::keyClick(rxSave, Qt::Key_Return);
        if (sheet.isVisible())  // Enter did not close it: let the test end
            QTest::mouseClick(buttonOf(sheet, "cancel"), Qt::LeftButton);
    });

    EXPECT_TRUE(ok);
    EXPECT_EQ(help, "Select RX Save (off/ABS/1:1/1:2/1:3/1:4/1:5)");
    EXPECT_EQ(key, "<SELECT>");
    // The expected change: the low three bits of image byte 113 hold RX Save, one above the
    // default's.
    EXPECT_EQ(data().image[113] & 0x07, (defaultImage()[113] & 0x07) + 1);
    EXPECT_EQ(g_bDataChanged, 1);
}

TEST_F(CommonSheetTest, EnterInAKeySetListOpensItAndTheSheetStays)
{
    bool popupShown = false, openAfterEnter = false;
    const MemoryImage before = data().image;
    const bool ok = runCommon([&](QWidget& sheet) {
        showPage(sheet, 2);
        QComboBox* vox = listOf(sheet, kVox);
        vox->setFocus();
        // On the Key Set/Misc page, Return opens the list's popup instead of accepting the sheet.
        QTest::keyClick(vox, Qt::Key_Return);
        popupShown = vox->view()->isVisible();
        openAfterEnter = sheet.isVisible();
        // The popup is closed before Cancel is clicked on the sheet.
        vox->hidePopup();
        QTest::mouseClick(buttonOf(sheet, "cancel"), Qt::LeftButton);
    });

    EXPECT_FALSE(ok);
    EXPECT_TRUE(popupShown);
    EXPECT_TRUE(openAfterEnter);
    // Enter changed no value, and the Cancel leaves the image as it was.
    EXPECT_EQ(data().image, before);
}

TEST_F(CommonSheetTest, CancelAfterChangesWritesNothing)
{
    const MemoryImage before = data().image;
    const bool ok = runCommon([&](QWidget& sheet) {
        // Changes one list on the first page and one on the third, then Escape cancels from
        // whichever widget has focus; neither change may reach the image or the changed flag.
        QTest::keyClick(listOf(sheet, kScanPauseLamp), Qt::Key_Up);
        showPage(sheet, 2);
        QTest::keyClick(listOf(sheet, kVox), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });

    EXPECT_FALSE(ok);
    EXPECT_EQ(data().image, before);
    EXPECT_EQ(g_bDataChanged, 0);
}

TEST_F(CommonSheetTest, OkWithoutChangeKeepsTheDataUnchanged)
{
    // OK with no edit returns true but leaves the changed flag at 0, so the flag records a real
    // change, not the OK.
    const bool ok = runCommon([](QWidget& sheet) {
        showPage(sheet, 1);
        showPage(sheet, 2);
        QTest::mouseClick(buttonOf(sheet, "ok"), Qt::LeftButton);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(g_bDataChanged, 0);
}

} // namespace
} // namespace kt57
