// The VFO sheet: the frequency fields (filter, looks, Enter, Escape, focus loss), the enable rule
// on screen, Enter on a list, OK marking the image modified, and Cancel.

#include "settings/support/SettingsDialogTest.h"

#include "model/ProgramState.h"
#include "model/VfoPage.h"
#include "settings/FilterEdit.h"
#include "settings/PtSheetS.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using test::buttonOf;
using test::entryOf;
using test::helpPane;
using test::listOf;

// kA is shorthand for the control ids of the VFO A page.
constexpr VfoPageIds kA = kVfoAPageIds;

// Reads the Base colour from the palette group that matches the widget's state: Active when
// enabled, Disabled otherwise. This is the colour its text area is drawn with.
QColor background(const QWidget* widget)
{
    return widget->palette().color(widget->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base);
}

// Reads from the application-wide palette. The field's colours in each state are compared against
// these values.
QColor desktop(QPalette::ColorGroup group, QPalette::ColorRole role)
{
    return QApplication::palette().color(group, role);
}

using VfoSheetTest = test::SettingsDialogTest;

// Checks a full sequence on one field. Typing 150 and pressing Enter commits without closing the
// sheet, and the page then shows FM with FM step enabled and split disabled. A second Enter
// reopens editing with the value selected, and Escape drops a pending edit. OK must write 150 MHz
// and FM into the image.
TEST_F(VfoSheetTest, EnterCommitsTheReceiveFrequencyAndASecondEnterStartsEditingAgain)
{
    QString afterCommit, modeAfter, selectedAgain, afterEscape;
    bool openAfterEnter = false, editingAgain = false, fmStepEnabled = false, splitEnabled = true;
    const bool ok = runVfo([&](QWidget& sheet) {
        CFilterEdit* receive = entryOf(sheet, kA.receive);
        receive->setFocus();
        // The first digit typed replaces the whole shown value, so "150" becomes the new frequency
        // rather than being appended.
        QTest::keyClicks(receive, QStringLiteral("150"));
        QTest::keyClick(receive, Qt::Key_Return);
        openAfterEnter = sheet.isVisible();
        afterCommit = receive->text();
        modeAfter = listOf(sheet, kA.mode)->currentText();
        fmStepEnabled = listOf(sheet, kA.fmStep)->isEnabled();
        splitEnabled = listOf(sheet, kA.split)->isEnabled();

        // Return on a committed field starts editing again instead of committing a second time.
        QTest::keyClick(receive, Qt::Key_Return);
        editingAgain = receive->isEditing();
        selectedAgain = receive->selectedText();
        QTest::keyClicks(receive, QStringLiteral("9"));
        // Escape throws away the "9" typed after the second Enter and brings back the committed
        // "150.000".
        QTest::keyClick(receive, Qt::Key_Escape);
        afterEscape = receive->text();
        QTest::mouseClick(buttonOf(sheet, "ok"), Qt::LeftButton);
    });

    EXPECT_TRUE(ok);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(afterCommit, "150.000");  // the built-in image has the receive expansion
    EXPECT_EQ(modeAfter, "FM");
    EXPECT_TRUE(fmStepEnabled);
    EXPECT_FALSE(splitEnabled);
    EXPECT_TRUE(editingAgain);
    EXPECT_EQ(selectedAgain, "150.000");
    EXPECT_EQ(afterEscape, "150.000");
    EXPECT_EQ(g_bDataChanged, 1);
    VfoSettings vfoA(VfoSettings::VfoA);
    // VFO A is rebuilt from the stored image and system settings, so the check sees what OK wrote:
    // 150 MHz reads back as rxHz 150000000.
    vfoA.load(data().image, data().system);
    EXPECT_EQ(vfoA.channel.mode, ModeFm);
    EXPECT_EQ(vfoA.channel.rxHz, 150000000);
}

// Covers what the field accepts and how it looks. Letters and '-' are dropped without starting an
// edit, and a digit starts an edit. The field is read-only while it only shows a value. Each state
// has its own background: Base while showing, ToolTipBase while editing, Window when disabled.
TEST_F(VfoSheetTest, FieldDropsOtherCharactersAndShowsEachState)
{
    bool readOnlyShowing = false, readOnlyEditing = true;
    QColor showing, editing, disabledBase;
    QString afterLetter, afterDigit, afterEscape;
    runVfo([&](QWidget& sheet) {
        CFilterEdit* receive = entryOf(sheet, kA.receive);
        receive->setFocus();
        readOnlyShowing = receive->isReadOnly();
        showing = background(receive);
        // Neither 'a' nor '-' is accepted, so the field keeps showing "118.000" and stays
        // read-only.
        QTest::keyClicks(receive, QStringLiteral("a-"));
        afterLetter = receive->text();
        QTest::keyClicks(receive, QStringLiteral("1"));
        afterDigit = receive->text();
        readOnlyEditing = receive->isReadOnly();
        editing = background(receive);
        QTest::keyClick(receive, Qt::Key_Escape);
        afterEscape = receive->text();
        // The transmit field is disabled when the sheet opens, so its background shows the
        // disabled look.
        disabledBase = background(entryOf(sheet, kA.transmit));
        QTest::mouseClick(buttonOf(sheet, "cancel"), Qt::LeftButton);
    });

    EXPECT_TRUE(readOnlyShowing);
    EXPECT_EQ(showing, desktop(QPalette::Active, QPalette::Base));
    EXPECT_EQ(afterLetter, "118.000");
    EXPECT_EQ(afterDigit, "1");  // the first character replaces the whole value
    EXPECT_FALSE(readOnlyEditing);
    EXPECT_EQ(editing, desktop(QPalette::Active, QPalette::ToolTipBase));
    EXPECT_EQ(afterEscape, "118.000");
    EXPECT_EQ(disabledBase, desktop(QPalette::Active, QPalette::Window));
}

// Typing 110 and moving the focus away commits the value, which enables the split list. Choosing
// the next split entry enables the transmit field. Committing 120 with Enter disables split again,
// sets it back to Simplex and disables transmit.
TEST_F(VfoSheetTest, LeavingTheFieldCommitsAndSplitFollowsTheFrequency)
{
    bool splitAt110 = false, transmitWithSplit = false, splitAt120 = true, transmitAt120 = true;
    QString splitText;
    runVfo([&](QWidget& sheet) {
        CFilterEdit* receive = entryOf(sheet, kA.receive);
        QComboBox* split = listOf(sheet, kA.split);
        receive->setFocus();
        QTest::keyClicks(receive, QStringLiteral("110"));
        listOf(sheet, kA.clockShift)->setFocus();  // the field loses the focus: its text is committed
        splitAt110 = split->isEnabled();
        // Down picks the split entry after the current one. That alone is enough to enable the
        // transmit field.
        QTest::keyClick(split, Qt::Key_Down);
        transmitWithSplit = entryOf(sheet, kA.transmit)->isEnabled();
        receive->setFocus();
        QTest::keyClicks(receive, QStringLiteral("120"));
        // Here the commit comes from Enter rather than from a focus change, so both paths are
        // exercised.
        QTest::keyClick(receive, Qt::Key_Return);
        splitAt120 = split->isEnabled();
        splitText = split->currentText();
        transmitAt120 = entryOf(sheet, kA.transmit)->isEnabled();
        QTest::mouseClick(buttonOf(sheet, "cancel"), Qt::LeftButton);
    });

    EXPECT_TRUE(splitAt110);
    EXPECT_TRUE(transmitWithSplit);
    EXPECT_FALSE(splitAt120);
    EXPECT_EQ(splitText, "Simplex");
    EXPECT_FALSE(transmitAt120);
}

// Return on a list must open its popup rather than close the sheet. The Up press changes the AM
// step, so Cancel has something to discard. The image must stay byte-for-byte equal and
// g_bDataChanged must stay 0.
TEST_F(VfoSheetTest, EnterOnAListOpensItAndCancelWritesNothing)
{
    // The snapshot is taken before the sheet opens, so Cancel is compared against the image the
    // test started from.
    const MemoryImage before = data().image;
    bool popupShown = false, openAfterEnter = false;
    QString help;
    const bool ok = runVfo([&](QWidget& sheet) {
        QComboBox* amStep = listOf(sheet, kA.amStep);
        amStep->setFocus();
        help = helpPane(sheet);
        QTest::keyClick(amStep, Qt::Key_Up);
        QTest::keyClick(amStep, Qt::Key_Return);
        popupShown = amStep->view()->isVisible();
        openAfterEnter = sheet.isVisible();
        // The popup is closed first, so the mouse click lands on the Cancel button and not on the
        // open popup.
        amStep->hidePopup();
        QTest::mouseClick(buttonOf(sheet, "cancel"), Qt::LeftButton);
    });

    EXPECT_FALSE(ok);
    EXPECT_EQ(help, "Select AM Step (8.33K/25K)");
    EXPECT_TRUE(popupShown);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(data().image, before);
    EXPECT_EQ(g_bDataChanged, 0);
}

} // namespace
} // namespace kt57
