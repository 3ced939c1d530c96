// The main window's Edit commands on the channel grid: Copy and Paste through the clipboard,
// the channel copy, and Undo and Redo of every kind of change with the data-changed flag.

#include "app/support/FrameWorld.h"

#include "app/MainFrame.h"
#include "editor/CMSFlexGrid.h"
#include "editor/MainView.h"
#include "model/ImageFile.h"
#include "ui/CommandIds.h"
#include "model/ProgramState.h"
#include "model/Strings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kt57 {
namespace {

// The built-in image shows the BOOK GROUP: channel 1 (row 2) in use, channel 2 (row 3) empty.
constexpr int kRow1 = 2;
// Both rows are on the BOOK GROUP page; tests that write to kRow2 first press Space in column 0 so
// that the empty slot takes a channel.
constexpr int kRow2 = 3;

using test::FrameWorld;

class FrameEditTest : public testing::Test {
protected:
    // world is declared before frame, so it is built first and makeFrame can use it; the window is
    // then made active and the grid focused, because every press and type below goes to whichever
    // widget has focus.
    FrameEditTest() : frame(world.makeFrame())
    {
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        focusGrid();
    }

    CMSFlexGrid& grid() { return *frame->view()->grid(); }
    QLineEdit& box() { return *frame->view()->editBox(); }
    // Column 0 holds the channel number (for example "2" in kRow2), and the row defaults to
    // channel 1.
    QString cell(int col, int row = kRow1) { return grid().GetTextMatrix(row, col); }
    const EditHistory& history() { return world.document.history(); }

    // Starts at column 1, leaving out the channel number, so a copied channel compares equal to
    // its source even though the two numbers differ.
    std::vector<QString> rowTexts(int row)
    {
        std::vector<QString> texts;
        for (int col = 1; col < grid().GetCols(); ++col)
            texts.push_back(cell(col, row));
        return texts;
    }

    void focusGrid() { ASSERT_TRUE(test::giveFocus(grid().table())); }

    void goTo(int col, int row = kRow1)
    {
        grid().SetRow(row);
        grid().SetCol(col);
    }

    void type(const QString& text) { test::typeIntoFocus(text); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { test::pressOnFocus(key, modifiers); }

    // The AM step picker, once it opens, takes the step at `position`.
    void pickAmStep(int position)
    {
        // Armed before the Space press that opens the picker; it selects the row at position and
        // presses Return on the list to choose it.
        test::whenDialogActive("stepPicker", [position](QWidget& dialog) {
            auto* list = dialog.findChild<QListWidget*>();
            list->setCurrentRow(position);
            QTest::keyClick(list, Qt::Key_Return);
        });
    }

    // The texts carry the name of the next step, as "&Undo Edit SKIP", and are plain "&Undo" and
    // "&Redo" when there is none.
    QString undoText() { return frame->action(cmd::EditUndo)->text(); }
    QString redoText() { return frame->action(cmd::EditRedo)->text(); }

    FrameWorld world;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FrameEditTest, EditMenuHasUndoAndRedoGreyedWithoutAStep)
{
    // The Edit menu is the second entry in the menu bar; the empty text in the expected list is
    // the separator between Redo and Copy.
    QMenu* edit = frame->menuBar()->actions().at(1)->menu();
    QStringList texts;
    for (const QAction* action : edit->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"&Undo", "&Redo", "", "&Copy", "&Paste"}));
    EXPECT_EQ(frame->action(cmd::EditUndo)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}));
    EXPECT_EQ(frame->action(cmd::EditRedo)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    EXPECT_EQ(frame->action(cmd::EditUndo)->statusTip(), "Undo the last action");
    EXPECT_FALSE(frame->action(cmd::EditUndo)->isEnabled());
    EXPECT_FALSE(frame->action(cmd::EditRedo)->isEnabled());

    // Space on column 9 toggles SKIP on channel 1, which makes one undo step named "Edit SKIP".
    goTo(9);
    press(Qt::Key_Space);
    EXPECT_TRUE(frame->action(cmd::EditUndo)->isEnabled());
    EXPECT_EQ(undoText(), "&Undo Edit SKIP");
    EXPECT_EQ(redoText(), "&Redo");
}

TEST_F(FrameEditTest, CopyAndPasteACellThroughTheClipboard)
{
    goTo(9);
    press(Qt::Key_Space);
    // The clipboard is set to something else first, so the check after Ctrl+C shows that the copy
    // wrote the cell's "v".
    QApplication::clipboard()->setText("before");
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "v");

    goTo(0, kRow2);
    press(Qt::Key_Space);   // the empty slot takes a channel
    goTo(9, kRow2);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell(9, kRow2), "v");
    EXPECT_EQ(undoText(), "&Undo Paste");

    goTo(3);
    // Ctrl+Insert and Shift+Insert copy and paste as Ctrl+C and Ctrl+V do; the pasted "121.5"
    // shows as "121.500" once it is in the cell.
    press(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "118.000");
    QApplication::clipboard()->setText("121.5");
    goTo(3, kRow2);
    press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(cell(3, kRow2), "121.500");

    goTo(1, kRow2);
    // Column 1 shows the mode "AM", which does not take the pasted "121.5": one beep and the cell
    // is unchanged.
    frame->action(cmd::EditPaste)->trigger();   // the toolbar button and the menu item
    EXPECT_EQ(world.prompts.beeps, 1);
    EXPECT_EQ(cell(1, kRow2), "AM");
}

TEST_F(FrameEditTest, ContextMenuPastesIntoTheCell)
{
    QApplication::clipboard()->setText("v");
    goTo(8);
    // Armed before the event is sent; once the popup appears, its second action is triggered and
    // the menu closed, and the check on cell 8 shows that this action is Paste.
    test::pollUntil([] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return false;
        menu->actions().at(1)->trigger();
        menu->close();
        return true;
    });
    QTableWidget* table = grid().table();
    // Table row 0 shows grid row kRow1 while the columns are the same in both, so the click lands
    // on the cell that cell(8) reads back.
    const QPoint position = table->visualRect(table->model()->index(0, 8)).center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, position, table->viewport()->mapToGlobal(position));
    QApplication::sendEvent(table->viewport(), &request);
    EXPECT_EQ(cell(8), "v");
}

TEST_F(FrameEditTest, ChannelCopyAsksAndCopiesTheWholeChannel)
{
    // TOWER is committed on channel 1 first; Copy in column 0 then puts "151" on the clipboard,
    // the value that a paste into column 0 of another row takes as "copy channel 1".
    goTo(2);
    type("tower");
    press(Qt::Key_Return);
    goTo(0);
    frame->action(cmd::EditCopy)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "151");

    // Noted before the copy, so that the undo below can be checked to bring back the empty slot
    // column by column.
    const std::vector<QString> emptySlot = rowTexts(kRow2);
    world.prompts.answers = {Answer::Yes};
    goTo(0, kRow2);
    frame->action(cmd::EditPaste)->trigger();

    ASSERT_EQ(world.prompts.shown.size(), 1u);
    EXPECT_EQ(world.prompts.shown[0].text,
              "Do you copy BOOK GROUP:Ch 1 data to BOOK GROUP:Ch 2?\n(Only visible columns)");
    EXPECT_EQ(world.prompts.shown[0].buttons, Buttons::YesNo);
    // All columns from 1 onward now match channel 1, while column 0 keeps the target's own number.
    EXPECT_EQ(rowTexts(kRow2), rowTexts(kRow1));
    EXPECT_EQ(cell(0, kRow2), "2");
    EXPECT_EQ(grid().GetCellForeColor().group, QPalette::Current);   // no longer greyed
    EXPECT_EQ(undoText(), "&Undo Copy Channel");

    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rowTexts(kRow2), emptySlot);
    // The undo takes back only the channel copy: the earlier TAG commit stays, upper-cased and
    // padded to eight characters.
    EXPECT_EQ(cell(2), "TOWER   ");
    // entries[151] is the slot behind channel 2, which is empty again.
    EXPECT_EQ(world.document.data().table.entries[151].empty, 1);
}

TEST_F(FrameEditTest, NoToTheCopyQuestionStillMarksTheDataChanged)
{
    // Clipboard "151" in column 0 of the empty channel 2 starts the channel copy question.
    QApplication::clipboard()->setText("151");
    world.prompts.answers = {Answer::No};
    goTo(0, kRow2);
    frame->action(cmd::EditPaste)->trigger();
    EXPECT_EQ(world.prompts.shownIds(), std::vector<int>{str::CopyChannelData});
    EXPECT_EQ(g_bDataChanged, 1);
    EXPECT_EQ(world.document.data().table.entries[151].empty, 1);
    EXPECT_FALSE(history().canUndo());   // no byte changed: no step
}

TEST_F(FrameEditTest, EditBoxCopiesAndPastesItsOwnText)
{
    // Return on the frequency cell opens the edit box with focus; from then on Copy and Paste act
    // on the box's text, not on the grid cell.
    goTo(3);
    press(Qt::Key_Return);
    ASSERT_TRUE(box().hasFocus());
    QApplication::clipboard()->setText("before");
    frame->action(cmd::EditCopy)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "118.000");
    QApplication::clipboard()->setText("125.5");
    frame->action(cmd::EditPaste)->trigger();
    EXPECT_EQ(box().text(), "125.5");
    QApplication::clipboard()->setText("x");   // a frequency box takes no letters
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box().text(), "125.5");
    // Return commits the box, and the cell shows the value with three decimals.
    press(Qt::Key_Return);
    EXPECT_EQ(cell(3), "125.500");
}

TEST_F(FrameEditTest, UndoAndRedoEachKindOfStep)
{
    // A cell commit, a toggle, a step choice, a paste and a channel copy: one step each. The
    // two rows are noted before each.
    using Rows = std::pair<std::vector<QString>, std::vector<QString>>;
    // A stack of row snapshots, one pushed before each of the five steps, so each undo is compared
    // with the newest and then popped.
    std::vector<Rows> before;
    const auto note = [&] { before.emplace_back(rowTexts(kRow1), rowTexts(kRow2)); };
    note();
    goTo(2);
    type("abc");
    press(Qt::Key_Return);
    note();
    goTo(9);
    press(Qt::Key_Space);
    note();
    // Space on column 5 opens the picker armed here; position 0 gives the "8.33k" seen in the
    // fifth column of the edited row.
    pickAmStep(0);
    goTo(5);
    press(Qt::Key_Space);
    focusGrid();   // as the desktop activates the main window again once the picker has gone
    note();
    QApplication::clipboard()->setText("v");
    goTo(7);
    press(Qt::Key_V, Qt::ControlModifier);
    note();
    QApplication::clipboard()->setText("151");
    world.prompts.answers = {Answer::Yes};
    goTo(0, kRow2);
    // With "151" on the clipboard, this paste is a channel copy of all of channel 1, so afterwards
    // edited.second equals edited.first.
    press(Qt::Key_V, Qt::ControlModifier);
    const Rows edited{rowTexts(kRow1), rowTexts(kRow2)};
    EXPECT_EQ(edited.first, (std::vector<QString>{"AM", "ABC     ", "118.005", "-------", "8.33k", "----", "v", "-",
                                                  "v", "Simplex"}));
    EXPECT_EQ(edited.second, edited.first);

    // The names run from the newest step to the oldest, in the order the undos take them.
    const char* const names[] = {"Copy Channel", "Paste", "Edit AM Step", "Edit SKIP", "Edit TAG"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(undoText(), QStringLiteral("&Undo ") + QLatin1String(name));
        // The flag stays 1 while any step is left to undo and drops to 0 only when the last one is
        // undone.
        EXPECT_EQ(g_bDataChanged, 1);
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ((Rows{rowTexts(kRow1), rowTexts(kRow2)}), before.back());
        EXPECT_EQ(redoText(), QStringLiteral("&Redo ") + QLatin1String(name));
        before.pop_back();
    }
    EXPECT_EQ(g_bDataChanged, 0);   // back at the image as loaded
    EXPECT_FALSE(frame->action(cmd::EditUndo)->isEnabled());
    EXPECT_EQ(undoText(), "&Undo");

    // Five redos, one per step, made with Ctrl+Y, Ctrl+Shift+Z, the action itself, and Ctrl+Y
    // twice, which brings back both edited rows.
    press(Qt::Key_Y, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    frame->action(cmd::EditRedo)->trigger();
    press(Qt::Key_Y, Qt::ControlModifier);
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ((Rows{rowTexts(kRow1), rowTexts(kRow2)}), edited);
    EXPECT_EQ(g_bDataChanged, 1);
    EXPECT_FALSE(frame->action(cmd::EditRedo)->isEnabled());

    // Alt+Backspace undoes the Copy Channel step, so Paste becomes the next undo.
    press(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(undoText(), "&Undo Paste");
}

TEST_F(FrameEditTest, UndoKeepsTheCursorOnItsCell)
{
    // SKIP is toggled on column 9 while the cursor then moves to column 8; the undo restores the
    // "-" but leaves the cursor, and the focus, where they were.
    goTo(9);
    press(Qt::Key_Space);
    goTo(8);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell(9), "-");
    EXPECT_EQ(grid().GetRow(), kRow1);
    EXPECT_EQ(grid().GetCol(), 8);
    EXPECT_TRUE(grid().table()->hasFocus());
}

TEST_F(FrameEditTest, UndoBackToTheSavedImageClearsTheFlag)
{
    // Save As clears the flag with one step done; a second step and its undo return to the saved
    // bytes, so the flag is 0 again, and a further undo goes behind the save, setting it to 1.
    const std::string saved = (world.folder / "saved.K57").string();
    goTo(9);
    press(Qt::Key_Space);
    world.prompts.filesToSave = {saved};
    frame->action(cmd::FileSaveAs)->trigger();
    ASSERT_EQ(g_bDataChanged, 0);
    goTo(7);
    press(Qt::Key_Space);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(g_bDataChanged, 0);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(g_bDataChanged, 1);
}

TEST_F(FrameEditTest, SaveTakesAnOpenEntryWithIt)
{
    const std::string saved = (world.folder / "saved.K57").string();
    // Typing "sky" opens the edit box without committing it; Save must commit the open entry
    // first, so the file read back holds it in entries[150], the slot behind channel 1.
    goTo(2);
    type("sky");
    ASSERT_TRUE(box().isVisible());
    world.prompts.filesToSave = {saved};
    frame->action(cmd::FileSave)->trigger();
    EXPECT_FALSE(box().isVisible());

    ImageData read;
    FileTrailer trailer{};
    // The file is read back into a fresh ImageData and unpacked, so the check sees what was
    // written, not the document in memory.
    ASSERT_TRUE(ReadImageFile(saved, read.image, trailer, world.prompts));
    unpackImage(read);
    EXPECT_EQ(read.table.entries[150].tag, "SKY     ");
    EXPECT_EQ(g_bDataChanged, 0);
}

TEST_F(FrameEditTest, F2InTheEditBoxCommitsTheEntryBeforeTheGroupChanges)
{
    goTo(2);
    type("gnd");
    press(Qt::Key_F2);
    EXPECT_FALSE(box().isVisible());
    // The commit upper-cases the tag and pads it to eight characters before F2 moves on.
    EXPECT_EQ(world.document.data().table.entries[150].tag, "GND     ");
}

TEST_F(FrameEditTest, ClosingWithAnOpenEntryAsksAboutIt)
{
    goTo(2);
    type("x");
    // Cancel to the save question keeps the window open; the typed entry is still committed to the
    // cell.
    world.prompts.answers = {Answer::Cancel};
    frame->close();
    EXPECT_EQ(world.prompts.shownIds(), std::vector<int>{str::SaveChanges});
    EXPECT_EQ(cell(2), "X       ");
    EXPECT_TRUE(frame->isVisible());
}

} // namespace
} // namespace kt57
