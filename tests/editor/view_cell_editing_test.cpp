// Editing in the channel grid through the real widgets: in-place entry with its commit, the
// step picker, the toggles and the refusals.

#include "editor/CMSFlexGrid.h"
#include "editor/MainView.h"
#include "editor/StepPickerDialog.h"
#include "model/ProgramState.h"

#include "support/gui/DialogsWorld.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace kt57 {
namespace {

// The built-in image shows the BOOK GROUP; its channel 1 (row 2) is AM 25k on 118.000 MHz,
// its channel 2 (row 3) an empty slot.
constexpr int kRow1 = 2;
// The table index of the BOOK GROUP's channel 1, which kRow1 shows; channel() defaults to it, so
// the fixture's direct edits land on that row.
constexpr int kBook1 = 150;

// Fixture that opens the main view over the DialogsWorld document and leaves keyboard focus on the
// grid, because the typed keys and presses go to whatever widget has focus. The view must be
// active and focused before any key is sent, or the keys are lost.
class CellEditingTest : public testing::Test {
protected:
    // world, context and view are built in their declaration order, so the context is taken from a
    // live world and the view from that context. OnUpdate fills the grid before focus is given,
    // and the wait for activation comes first because focus only counts in the active window.
    CellEditingTest() : context(world.context()), view(context)
    {
        view.resize(835, 540);
        view.show();
        view.OnUpdate();
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
        focusGrid();
    }

    CMSFlexGrid& grid() { return *view.grid(); }
    QLineEdit& box() { return *view.editBox(); }
    // Reaches straight into the document's table. Edits made through it leave no undo step and
    // show in the grid only after view.OnUpdate().
    ChannelData& channel(int index = kBook1) { return world.document.data().table.entries[static_cast<std::size_t>(index)]; }
    // Rows are grid rows, which count the two heading rows, so data starts at row 2.
    QString cell(int col, int row = kRow1) { return grid().GetTextMatrix(row, col); }

    void focusGrid() { ASSERT_TRUE(test::giveFocus(grid().table())); }

    // The row is set before the column; SetRow on a heading row is refused, so only rows from 2 on
    // move the cursor.
    void goTo(int col, int row = kRow1)
    {
        grid().SetRow(row);
        grid().SetCol(col);
    }

    void type(const QString& text) { test::typeIntoFocus(text); }
    void press(Qt::Key key) { test::pressOnFocus(key); }

    // The grid's row numbers include its fixed heading rows, which the QTableWidget does not have
    // as rows, so they are taken off first: grid row 2 is table row 0.
    QPoint cellCentre(int row, int col)
    {
        QTableWidget* table = grid().table();
        return table->visualRect(table->model()->index(row - grid().GetFixedRows(), col)).center();
    }

    // A click, then the double click.
    void doubleClick(int row, int col)
    {
        QTest::mouseClick(grid().table()->viewport(), Qt::LeftButton, {}, cellCentre(row, col));
        QTest::mouseDClick(grid().table()->viewport(), Qt::LeftButton, {}, cellCentre(row, col));
    }

    // The label of the newest undo step; the tests use it to see which field an edit was recorded
    // under.
    std::string undoName() { return world.document.history().undoName(); }

    test::DialogsWorld world;
    AppContext context;
    RAZ57Izad view;
};

// The first digit opens the box holding just that digit with the cursor after it, so the key is
// kept rather than selected over.
TEST_F(CellEditingTest, TypedDigitStartsEntryAndEnterCommits)
{
    goTo(3);
    type("1");
    ASSERT_TRUE(box().isVisible());
    EXPECT_TRUE(box().hasFocus());
    EXPECT_EQ(box().text(), "1");
    EXPECT_EQ(box().cursorPosition(), 1);
    EXPECT_FALSE(box().hasSelectedText());

    // The box now reads 118.5; committed, the cell shows it with three decimals as 118.500, while
    // the mode column stays AM.
    type("18.5");
    press(Qt::Key_Return);

    EXPECT_FALSE(box().isVisible());
    EXPECT_TRUE(grid().table()->hasFocus());
    EXPECT_EQ(cell(3), "118.500");
    EXPECT_EQ(cell(1), "AM");
    EXPECT_EQ(g_bDataChanged, 1);
    EXPECT_EQ(undoName(), "Edit Receive Frequency");
}

// Return opens the box over the cell's text, all selected, so that typing replaces it; seven
// characters fit a frequency such as 118.000. The keypad Enter commits as Return does.
TEST_F(CellEditingTest, EnterStartsWithTheCellsTextSelected)
{
    goTo(3);
    press(Qt::Key_Return);
    ASSERT_TRUE(box().isVisible());
    EXPECT_EQ(box().text(), "118.000");
    EXPECT_EQ(box().selectedText(), "118.000");
    EXPECT_EQ(box().maxLength(), 7);
    type("121.5");
    press(Qt::Key_Enter);
    EXPECT_EQ(cell(3), "121.500");
}

TEST_F(CellEditingTest, EscapeLeavesTheCellAsItWas)
{
    // An 8.33 kHz channel, whose name typed again would move it to the next channel.
    channel().amStep = AmStep833;
    // A unit of 1 with the 8.33k step and 118.005 MHz make a consistent channel. Set directly, it
    // needs OnUpdate to reach the grid.
    channel().amRxUnit = 1;
    channel().rxMHz = 118.005;
    view.OnUpdate();
    goTo(3);
    // Space opens the box as Return does.
    press(Qt::Key_Space);
    ASSERT_TRUE(box().isVisible());
    type("130");
    press(Qt::Key_Escape);
    EXPECT_FALSE(box().isVisible());
    EXPECT_EQ(cell(3), "118.005");
    // The hertz value keeps the image's 118.000 MHz, so nothing was written back; no flag and no
    // undo step either.
    EXPECT_EQ(channel().rxHz, 118000000);
    EXPECT_EQ(g_bDataChanged, 0);
    EXPECT_FALSE(world.document.history().canUndo());

    // Enter with the text untouched changes nothing either.
    press(Qt::Key_Return);
    // The first Return opens the box over 118.005 with its text selected, the second commits it
    // unedited.
    press(Qt::Key_Return);
    EXPECT_EQ(channel().rxHz, 118000000);
    EXPECT_EQ(g_bDataChanged, 0);
}

// Letters are upper-cased as they are typed. Clicking column 9 moves the cursor there, but the
// entry is committed to column 2 where it began, padded with spaces to eight characters.
TEST_F(CellEditingTest, ClickElsewhereCommitsToTheCellThatWasEdited)
{
    goTo(2);
    type("abc");
    EXPECT_EQ(box().text(), "ABC");
    QTest::mouseClick(grid().table()->viewport(), Qt::LeftButton, {}, cellCentre(kRow1, 9));
    // The box need not hide within the click itself, so the check waits up to kWaitLimitMs.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !box().isVisible(); }, test::kWaitLimitMs));
    EXPECT_EQ(cell(2), "ABC     ");
    EXPECT_EQ(channel().tag, "ABC     ");
    EXPECT_EQ(grid().GetCol(), 9);
    EXPECT_EQ(undoName(), "Edit TAG");
}

// TAG entry: with the underscore and # gone, "a_b#c(1):-x9" leaves ten characters, upper-cased and
// cut after eight.
TEST_F(CellEditingTest, FiltersDropWhatTheFieldCannotTake)
{
    goTo(2);
    type("a_b#c(1):-x9");
    EXPECT_EQ(box().text(), "ABC(1):-");   // the underscore and # are dropped, eight at most
    press(Qt::Key_Escape);

    // Frequency entry keeps digits and the point only: "1x2a.5-" leaves 12.5.
    goTo(3);
    type("1x2a.5-");
    EXPECT_EQ(box().text(), "12.5");
    press(Qt::Key_Escape);

    goTo(2);
    type("-");   // a character the TAG filter passes starts TAG entry
    EXPECT_TRUE(box().isVisible());
    press(Qt::Key_Escape);
    goTo(3);
    type("-");   // but not frequency entry
    EXPECT_FALSE(box().isVisible());
}

// On a simplex channel neither Return nor a digit opens the box over the Transmit column.
TEST_F(CellEditingTest, TransmitCellOnlyOnASplitChannel)
{
    goTo(4);
    press(Qt::Key_Return);
    type("1");
    EXPECT_FALSE(box().isVisible());

    // With split set and the grid redrawn, a digit on the same column starts entry, and "120"
    // commits as 120.000.
    channel().rxHz = 112000000;
    channel().split = 1;
    view.OnUpdate();
    goTo(4);
    type("12");
    EXPECT_EQ(box().text(), "12");
    type("0");
    press(Qt::Key_Return);
    EXPECT_EQ(cell(4), "120.000");
}

// The box covers the cell's rectangle in view coordinates, grown by one pixel on each side. It
// follows when an earlier column widens and when the view resizes; the resize is laid out later,
// hence the wait. Table row 0 is grid row 2.
TEST_F(CellEditingTest, BoxStaysOverItsCellAsTheViewResizesAndScrollingEndsTheEntry)
{
    goTo(2);
    press(Qt::Key_Return);
    const auto overCell = [this] {
        QTableWidget* table = grid().table();
        const QPoint cellAt(table->columnViewportPosition(2), table->rowViewportPosition(0));
        const QRect inView(table->viewport()->mapTo(&view, cellAt), QSize(table->columnWidth(2), table->rowHeight(0)));
        return box().geometry() == inView.adjusted(-1, -1, 1, 1);
    };
    EXPECT_TRUE(overCell());
    grid().table()->setColumnWidth(1, 100);
    EXPECT_TRUE(overCell());
    view.resize(1000, 700);
    ASSERT_TRUE(QTest::qWaitFor(overCell, test::kWaitLimitMs));

    type("XY");
    // Scrolling commits the open entry rather than dropping it, so the tag becomes "XY" padded to
    // eight.
    grid().table()->verticalScrollBar()->setValue(5);
    EXPECT_FALSE(box().isVisible());
    EXPECT_EQ(channel().tag, "XY      ");
}

// OnUpdate redraws the whole grid; an open entry is committed before that, so "gnd" reaches the
// cell as GND instead of being lost.
TEST_F(CellEditingTest, FullRefreshCommitsAnOpenEntryFirst)
{
    goTo(2);
    type("gnd");
    view.OnUpdate();
    EXPECT_FALSE(box().isVisible());
    EXPECT_EQ(cell(2), "GND     ");
}

// Space on SKIP (column 9) flips the flag to "v", sets the changed flag and records an undo step;
// a double click on column 7 flips that flag too. Space on the mode column refuses with one beep
// and leaves AM.
TEST_F(CellEditingTest, SpaceTogglesAFlagAndBeepsOnTheMode)
{
    goTo(9);
    press(Qt::Key_Space);
    EXPECT_EQ(cell(9), "v");
    EXPECT_EQ(g_bDataChanged, 1);
    EXPECT_EQ(undoName(), "Edit SKIP");
    doubleClick(kRow1, 7);
    EXPECT_EQ(cell(7), "v");

    goTo(1);
    press(Qt::Key_Space);
    EXPECT_EQ(world.prompts.beeps, 1);
    EXPECT_EQ(cell(1), "AM");
}

// Space on the channel number of the empty slot below (index 151) puts it in use, and its text
// turns from the disabled to the normal colour.
TEST_F(CellEditingTest, ChannelNumberSpaceFillsAnEmptySlot)
{
    goTo(0, kRow1 + 1);
    EXPECT_EQ(grid().GetCellForeColor().group, QPalette::Disabled);
    press(Qt::Key_Space);
    EXPECT_EQ(channel(kBook1 + 1).empty, 0);
    EXPECT_EQ(grid().GetCellForeColor().group, QPalette::Current);

    goTo(0);
    press(Qt::Key_Space);   // the first BOOK slot stays in use, but the edit counts
    EXPECT_EQ(channel().empty, 0);
}

// The tag of the default channel is eight spaces, which the box opens with. A double click on a
// column heading opens no box and changes nothing.
TEST_F(CellEditingTest, DoubleClickOnTheTagStartsEntryAndOnHeadingsDoesNothing)
{
    doubleClick(kRow1, 2);
    ASSERT_TRUE(box().isVisible());
    EXPECT_EQ(box().text(), "        ");
    press(Qt::Key_Escape);

    QHeaderView* headings = grid().table()->horizontalHeader();
    QTest::mouseDClick(headings->viewport(), Qt::LeftButton, {}, QPoint(headings->sectionPosition(2) + 5, 3));
    EXPECT_FALSE(box().isVisible());
    EXPECT_EQ(g_bDataChanged, 0);
}

// On the SKIP column neither a digit nor a letter starts entry or moves the cursor.
TEST_F(CellEditingTest, LettersOnOtherColumnsLeaveTheCursor)
{
    goTo(9);
    type("1s");
    EXPECT_EQ(grid().GetRow(), kRow1);
    EXPECT_EQ(grid().GetCol(), 9);
    EXPECT_FALSE(box().isVisible());
}

// whenDialogActive runs its step once the "stepPicker" dialog opens, which happens within the
// Space press. The list offers the two AM steps with 25k, the channel's step, current. F1 in the
// list raises one help request. Double clicking 8.33k picks it, and the receive cell is rewritten
// for the new step as 118.005 with unit 1.
TEST_F(CellEditingTest, AmStepPickerChoosesTheStep)
{
    std::vector<int> topics;
    QObject probe;
    QObject::connect(&view, &RAZ57Izad::helpRequested, &probe, [&](int topic) { topics.push_back(topic); });
    QStringList names;
    test::whenDialogActive("stepPicker", [&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "AM_STEP");
        QListWidget* list = static_cast<StepPickerDialog&>(dialog).list();
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        EXPECT_EQ(list->currentRow(), 1);
        QTest::keyClick(list, Qt::Key_F1);
        const QPoint first = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
    });
    goTo(5);
    press(Qt::Key_Space);
    EXPECT_EQ(names, (QStringList{"8.33k", "25k"}));
    EXPECT_EQ(topics, std::vector<int>{305});
    EXPECT_EQ(cell(5), "8.33k");
    EXPECT_EQ(cell(3), "118.005");
    EXPECT_EQ(channel().amRxUnit, 1);
    EXPECT_EQ(undoName(), "Edit AM Step");
}

// Escape cancels the picker, yet the step is kept at 25k, the unit is set again to 0 to match it,
// and the data counts as changed.
TEST_F(CellEditingTest, CancelledPickerStillRederivesTheUnits)
{
    channel().amRxUnit = 1;   // units that do not match the 25k step
    test::whenDialogActive("stepPicker", [](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    goTo(5);
    press(Qt::Key_Space);
    EXPECT_EQ(channel().amStep, AmStep25);
    EXPECT_EQ(channel().amRxUnit, 0);
    EXPECT_EQ(g_bDataChanged, 1);
}

// The FM step column of an AM channel beeps and opens no dialog.
TEST_F(CellEditingTest, FmStepPickerOnAnAmChannelOnlyBeeps)
{
    goTo(6);
    press(Qt::Key_Space);
    EXPECT_EQ(world.prompts.beeps, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Switches to the weather group and redraws; focus is given back before typing.
TEST_F(CellEditingTest, WeatherGroupBeepsOnEveryKeyButSkip)
{
    ImageData& data = world.document.data();
    data.system.bookOnly = 0;
    data.system.weatherBand = 1;
    data.table.setGroup(GroupWeather, data.system);
    view.OnUpdate();
    focusGrid();
    goTo(3);
    // A digit on the receive column, Return, and Space on the split column (10) each beep, three
    // in all, and no box opens.
    type("1");
    press(Qt::Key_Return);
    goTo(10);
    press(Qt::Key_Space);
    EXPECT_EQ(world.prompts.beeps, 3);
    EXPECT_FALSE(box().isVisible());
    // Space on SKIP still toggles, with no further beep.
    goTo(9);
    press(Qt::Key_Space);
    EXPECT_EQ(cell(9), "v");
    EXPECT_EQ(world.prompts.beeps, 3);
}

} // namespace
} // namespace kt57
