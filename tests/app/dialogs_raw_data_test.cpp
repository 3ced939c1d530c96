// The raw data dialog "File Data": the hexadecimal table, the two-digit cell editor, OK taking
// the working copy into the image and Cancel dropping it, and Shift+F9 opening it.

#include "app/support/FrameWorld.h"

#include "app/MainFrame.h"
#include "app/RawDataDialog.h"
#include "editor/CMSFlexGrid.h"
#include "editor/MainView.h"
#include "model/ProgramState.h"
#include "model/RawDataText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

// BOOK channel 1's receive count, low byte: row 151, column 4 of the table.
constexpr std::size_t kBookRxLow = 2403;
// Row 1 holds offset 0 and column 1 holds the row's first byte, so offset = (row − 1) × 16 + (col
// − 1): (151 − 1) × 16 + (4 − 1) = 2403.
constexpr int kBookRxRow = 151;
constexpr int kBookRxCol = 4;
// BOOK channel 1's first TAG byte: row 150, column 11.
constexpr std::size_t kBookTagFirst = 2394;
// Same rule: (150 − 1) × 16 + (11 − 1) = 2394.
constexpr int kBookTagRow = 150;
constexpr int kBookTagCol = 11;

// The cast holds only because the widget handed to a "fileData" script is the CRawDataDlg itself.
CRawDataDlg& rawData(QWidget& dialog) { return static_cast<CRawDataDlg&>(dialog); }
QTableWidget* table(QWidget& dialog) { return rawData(dialog).grid()->table(); }
QLineEdit* editor(QWidget& dialog) { return rawData(dialog).cellEditor(); }

// Puts the cursor on a byte cell.
void goTo(QWidget& dialog, int row, int col)
{
    // Focus goes to the grid after the cell is set, so the next key clicks reach the table at that
    // cell.
    CMSFlexGrid* grid = rawData(dialog).grid();
    grid->SetRow(row);
    grid->SetCol(col);
    grid->setFocus();
}

// Types `text`, the first character into `target`, the others wherever the focus then is.
void typeInto(QWidget* target, const QString& text)
{
    // The first key opens the cell editor and moves focus into it, so each later character is sent
    // to whatever then has focus rather than to the table.
    for (const QChar character : text) {
        QTest::keyClick(target, character.toLatin1());
        target = QApplication::focusWidget();
    }
}

// The trailer is set to eight known bytes and the image is packed before it is snapshotted, so
// `before` matches what the dialog shows on opening.
class RawDataTest : public ::testing::Test {
protected:
    RawDataTest()
    {
        world.document.OnNewDocument();
        g_abFileTrailer = {0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02, 0x03, 0x04};
        packImage(world.document.data());
        before = world.document.data().image;
    }

    // Runs the dialog with `script` driving it; true when it closed with OK.
    bool run(std::function<void(QWidget&)> script)
    {
        test::whenDialogActive(QStringLiteral("fileData"), std::move(script));
        return runRawDataDialog(nullptr, world.document);
    }

    test::FrameWorld world;
    MemoryImage before{};
};

// Constructed directly without being run, so only the layout and the starting cell are checked.
TEST_F(RawDataTest, ShowsTheImageSixteenBytesARowThenTheTrailer)
{
    CRawDataDlg dialog(nullptr, world.document.data(), g_abFileTrailer);
    CMSFlexGrid& grid = *dialog.grid();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("File Data"));
    // 258 rows are one heading row, 256 rows of 16 bytes for offsets 00000h to 00ff0h, and the
    // trailer row labelled 01000h. The 17 columns are the offset column plus 16 bytes.
    EXPECT_EQ(grid.GetRows(), 258);
    EXPECT_EQ(grid.GetCols(), 17);
    EXPECT_EQ(grid.GetFixedRows(), 1);
    EXPECT_EQ(grid.GetFixedCols(), 1);
    EXPECT_EQ(grid.GetColWidth(0), 990) << "1000 twips, in whole pixels";
    EXPECT_EQ(grid.GetColWidth(16), 390) << "400 twips";
    EXPECT_EQ(grid.GetTextMatrix(0, 1), QStringLiteral("00"));
    EXPECT_EQ(grid.GetTextMatrix(0, 16), QStringLiteral("0f"));
    EXPECT_EQ(grid.GetTextMatrix(1, 0), QStringLiteral("00000h"));
    EXPECT_EQ(grid.GetTextMatrix(257, 0), QStringLiteral("01000h"));
    EXPECT_EQ(grid.GetTextMatrix(kBookRxRow, kBookRxCol), QStringLiteral("c0"));
    EXPECT_EQ(grid.GetTextMatrix(257, 1), QStringLiteral("de"));
    EXPECT_EQ(grid.GetTextMatrix(257, 8), QStringLiteral("04"));
    // Column 9 of the trailer row stays empty because the trailer is only eight bytes, shown in
    // columns 1 to 8.
    EXPECT_EQ(grid.GetTextMatrix(257, 9), QString());
    EXPECT_EQ(grid.GetRow(), 1);
    EXPECT_EQ(grid.GetCol(), 1);
}

// Three ways into the editor are tried: a digit starts it, two digits fill it, and Enter on the
// table opens it with the current text selected, which Backspace then clears so the cell reads 00.
TEST_F(RawDataTest, TypedDigitsAndEnterStoreTheByteOnOk)
{
    QStringList cells;
    const bool ok = run([&](QWidget& dialog) {
        goTo(dialog, 1, 1);
        QTest::keyClick(table(dialog), Qt::Key_7);
        EXPECT_TRUE(editor(dialog)->isVisible());
        QTest::keyClick(editor(dialog), Qt::Key_Return);
        cells << rawData(dialog).grid()->GetTextMatrix(1, 1);

        goTo(dialog, 1, 2);
        typeInto(table(dialog), QStringLiteral("aB"));
        QTest::keyClick(editor(dialog), Qt::Key_Return);
        cells << rawData(dialog).grid()->GetTextMatrix(1, 2);

        goTo(dialog, 1, 3);
        QTest::keyClick(table(dialog), Qt::Key_Return);
        EXPECT_EQ(editor(dialog)->selectedText(), rawData(dialog).grid()->GetTextMatrix(1, 3));
        QTest::keyClick(editor(dialog), Qt::Key_Backspace);
        QTest::keyClick(editor(dialog), Qt::Key_Return);
        cells << rawData(dialog).grid()->GetTextMatrix(1, 3);

        EXPECT_TRUE(dialog.isVisible()) << "Enter in the table and the editor never closes it";
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(cells, QStringList({QStringLiteral("07"), QStringLiteral("ab"), QStringLiteral("00")}));
    const MemoryImage& image = world.document.data().image;
    EXPECT_EQ(image[0], 0x07);
    EXPECT_EQ(image[1], 0xAB);
    EXPECT_EQ(image[2], 0x00);
    // Every byte after the first three must match the snapshot, so each edit reached only its own
    // byte.
    EXPECT_TRUE(std::equal(image.begin() + 3, image.end(), before.begin() + 3));
    // OK marks the document changed and leaves one undo step named after the dialog.
    EXPECT_EQ(g_bDataChanged, 1);
    EXPECT_EQ(world.document.history().undoName(), "File Data");
}

// x and q start no editor. In "Fz9e", F is lowered to f, z is dropped and e comes after two
// digits, so the editor holds "f9".
TEST_F(RawDataTest, TheEditorTakesTwoHexadecimalDigitsInLowerCase)
{
    QString text;
    run([&](QWidget& dialog) {
        goTo(dialog, 2, 5);
        typeInto(table(dialog), QStringLiteral("xq"));
        EXPECT_FALSE(editor(dialog)->isVisible()) << "other characters start nothing";
        typeInto(table(dialog), QStringLiteral("Fz9e"));
        text = editor(dialog)->text();
        QTest::keyClick(editor(dialog), Qt::Key_Escape);
    });
    EXPECT_EQ(text, QStringLiteral("f9"));
}

// The script ends with one Escape in the editor, and the false result shows that the same key both
// restored the cell and cancelled the dialog.
TEST_F(RawDataTest, EscapeInTheEditorKeepsTheByteAndCancelsTheDialog)
{
    QString cellAfterEscape;
    const bool ok = run([&](QWidget& dialog) {
        goTo(dialog, 1, 1);
        QTest::keyClick(table(dialog), Qt::Key_5);
        QTest::keyClick(editor(dialog), Qt::Key_Escape);
        cellAfterEscape = rawData(dialog).grid()->GetTextMatrix(1, 1);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(cellAfterEscape, QString::fromStdString(rawByteText(before[0])));
    EXPECT_EQ(world.document.data().image, before);
    EXPECT_EQ(g_bDataChanged, 1) << "the edit ended, with the old value";
    EXPECT_FALSE(world.document.history().canUndo());
}

// Close behaves like Cancel, so the committed "ee" never reaches the image, though the ended edit
// still sets the changed flag.
TEST_F(RawDataTest, TheCloseBoxDropsTheEdits)
{
    const bool ok = run([&](QWidget& dialog) {
        goTo(dialog, 1, 1);
        typeInto(table(dialog), QStringLiteral("ee"));
        QTest::keyClick(editor(dialog), Qt::Key_Return);
        dialog.close();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(world.document.data().image, before);
    EXPECT_EQ(g_bDataChanged, 1);
}

// Column 0 is refused as the current cell, and on the trailer row neither Enter nor a digit opens
// the editor. Escape on the table ends the run, and no edit ever happened.
TEST_F(RawDataTest, HeadingsAndTheTrailerRowAreNotEdited)
{
    run([&](QWidget& dialog) {
        CMSFlexGrid* grid = rawData(dialog).grid();
        grid->SetCol(0);
        EXPECT_EQ(grid->GetCol(), 1) << "the header column never becomes the current cell";
        goTo(dialog, 257, 1);
        QTest::keyClick(table(dialog), Qt::Key_Return);
        QTest::keyClick(table(dialog), Qt::Key_1);
        EXPECT_FALSE(editor(dialog)->isVisible());
        QTest::keyClick(table(dialog), Qt::Key_Escape);
    });
    EXPECT_EQ(g_bDataChanged, 0);
}

// With maintenance mode on, the script changes BOOK channel 1's receive low byte from c0 to c4.
// After OK the view must show the new value without any other step.
TEST(RawDataFrame, ShiftF9InMaintenanceModeOpensTheDialogAndOkRedrawsTheView)
{
    test::FrameWorld world;
    g_bMaintenanceMode = 1;
    auto frame = world.makeFrame();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    CMSFlexGrid* viewGrid = frame->view()->grid();
    ASSERT_EQ(viewGrid->GetTextMatrix(2, 3), QStringLiteral("118.000")) << "BOOK channel 1";
    bool opened = false;
    test::whenDialogActive(QStringLiteral("fileData"), [&](QWidget& dialog) {
        opened = true;
        goTo(dialog, kBookRxRow, kBookRxCol);
        typeInto(table(dialog), QStringLiteral("c4"));
        QPushButton* ok = dialog.findChild<QPushButton*>(QStringLiteral("ok"));
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
    });

    // The script above runs while the dialog opened by this key press is modal.
    QTest::keyClick(viewGrid->table(), Qt::Key_F9, Qt::ShiftModifier);

    EXPECT_TRUE(opened);
    EXPECT_EQ(world.document.data().image[kBookRxLow], 0xC4);
    EXPECT_EQ(viewGrid->GetTextMatrix(2, 3), QStringLiteral("118.025")) << "25 kHz more, redrawn";
}

// "sky" is still open in the view's edit box when Shift+F9 is pressed, so it must be committed
// first. It is stored upper-cased and space-padded, and the dialog's table shows it.
TEST(RawDataFrame, ShiftF9TakesAnOpenEntryInTheGridWithIt)
{
    test::FrameWorld world;
    g_bMaintenanceMode = 1;
    auto frame = world.makeFrame();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    CMSFlexGrid* viewGrid = frame->view()->grid();
    ASSERT_TRUE(test::giveFocus(viewGrid->table()));
    viewGrid->SetRow(2);
    viewGrid->SetCol(2);  // BOOK channel 1's TAG
    test::typeIntoFocus(QStringLiteral("sky"));
    ASSERT_TRUE(frame->view()->editBox()->isVisible());
    QString shownTagByte;
    test::whenDialogActive(QStringLiteral("fileData"), [&](QWidget& dialog) {
        shownTagByte = rawData(dialog).grid()->GetTextMatrix(kBookTagRow, kBookTagCol);
        dialog.close();
    });

    test::pressOnFocus(Qt::Key_F9, Qt::ShiftModifier);

    // The document's data is copied, so packing for the check leaves the document itself
    // untouched.
    ImageData packed = world.document.data();
    packImage(packed);
    EXPECT_EQ(packed.table.entries[150].tag, "SKY     ");
    EXPECT_EQ(shownTagByte, QString::fromStdString(rawByteText(packed.image[kBookTagFirst])))
        << "the table shows the TAG as typed";
}

// The poller rejects any raw data dialog that appears so it cannot block the test. The 100 ms wait
// gives a wrongly opened dialog time to show.
TEST(RawDataFrame, ShiftF9OutsideMaintenanceModeDoesNothing)
{
    test::FrameWorld world;
    auto frame = world.makeFrame();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    bool opened = false;
    test::pollUntil([&opened] {
        if (auto* dialog = test::findTopLevel<CRawDataDlg>()) {
            opened = true;
            dialog->reject();
        }
        return true;
    });
    QTest::keyClick(frame->view()->grid()->table(), Qt::Key_F9, Qt::ShiftModifier);
    QTest::qWait(100);
    EXPECT_FALSE(opened);
}

} // namespace
} // namespace kt57
