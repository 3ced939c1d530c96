/*
 * Runs the main view over the built-in image, through its real widgets and the ProgramState
 * globals it reads and writes: g_abItemVisible for the item columns, the printer name, the COM
 * port. It covers the header labels, the grid the view draws, widths from the item flags, greyed
 * empty slots, the F2 group cycle, the current channel, help topics from F1, the item toggles, the
 * Visible dialog, the context menu and the layout on resize. Helpers read labels by object name
 * and grid rows and widths whole.
 */
#include "editor/CMSFlexGrid.h"
#include "editor/MainView.h"
#include "editor/VisibleDialog.h"
#include "model/ProgramState.h"

#include "support/gui/DialogsWorld.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace kt57 {
namespace {


// The main view over the built-in image in a temporary folder.
class MainViewTest : public testing::Test {
protected:
    // The view is built from the world's context after the world exists; OnUpdate draws the grid
    // for the current group before any test looks at it.
    MainViewTest() : context(world.context()), view(context)
    {
        view.resize(835, 540);
        view.show();
        view.OnUpdate();
    }

    CMSFlexGrid& grid() { return *view.grid(); }
    ImageData& data() { return world.document.data(); }
    // Finds the header label by its object name and gives its text.
    QString field(const char* name) { return view.findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    QString groupLine() { return field("groupLine"); }

    std::vector<QString> rowTexts(int row)
    {
        std::vector<QString> texts;
        for (int col = 0; col < grid().GetCols(); ++col)
            texts.push_back(grid().GetTextMatrix(row, col));
        return texts;
    }

    std::vector<int> columnWidths()
    {
        std::vector<int> widths;
        for (int col = 0; col < grid().GetCols(); ++col)
            widths.push_back(grid().GetColWidth(col));
        return widths;
    }

    // The TAG column's width: 1080 twips, or wider where the font needs it (tested on its own).
    int tagWidth() { return grid().GetColWidth(2); }

    // Presses F2 on the grid and gives the group line and the row count that follow.
    std::pair<QString, int> pressF2()
    {
        view.activateWindow();  // F2 is a key of the active window
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view, test::kWaitLimitMs));
        QTest::keyClick(grid().table(), Qt::Key_F2);
        return {groupLine(), grid().GetRows()};
    }

    test::DialogsWorld world;
    AppContext context;
    RAZ57Izad view;
};

TEST_F(MainViewTest, HeaderNamesTheLoadedImage)
{
    EXPECT_EQ(field("serialNumber"), "#Q######");
    EXPECT_EQ(field("firmwareVersion"), "0.00");
    EXPECT_EQ(field("productType"), "SKY-410");
    EXPECT_EQ(field("comPort"), "COM1");
    EXPECT_EQ(groupLine(), " BOOK GROUP    ");   // the built-in image has Book Only on
}

TEST_F(MainViewTest, HeaderValuesCanBeSelectedOnceTheViewIsOnScreen)
{
    auto* serial = view.findChild<QLabel*>(QStringLiteral("serialNumber"));
    EXPECT_TRUE(QTest::qWaitFor([serial] { return serial->textInteractionFlags() & Qt::TextSelectableByMouse; },
                                test::kWaitLimitMs));
    for (const char* name : {"serialNumber", "firmwareVersion", "productType", "printer", "comPort"}) {
        const QLabel* value = view.findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_TRUE(value->textInteractionFlags() & Qt::TextSelectableByMouse) << name;
        EXPECT_EQ(value->focusPolicy(), Qt::NoFocus) << name << ": the view's keys stay with the grid";
    }
}

// updateHeader rereads the printer and port globals without redrawing the grid, so the marked cell
// keeps its text.
TEST_F(MainViewTest, HeaderRefreshAloneShowsANewPrinterAndPort)
{
    g_strPrinterName = "Office Laser";
    g_nComPort = 12;
    grid().SetTextMatrix(2, 1, QStringLiteral("untouched"));
    view.updateHeader();
    EXPECT_EQ(field("printer"), "Office Laser");
    EXPECT_EQ(field("comPort"), "COM12");
    EXPECT_EQ(grid().GetTextMatrix(2, 1), "untouched");
}

// Image bytes 0 and 1 hold the version as BCD shown with two decimals: 0x12 0x00 is 1200, shown as
// 12.00; 0x00 0x07 is 7, shown as 0.07.
TEST_F(MainViewTest, FirmwareVersionShowsHundredths)
{
    data().image[0] = 0x12;   // BCD 1200
    data().image[1] = 0x00;
    view.updateHeader();
    EXPECT_EQ(field("firmwareVersion"), "12.00");
    data().image[0] = 0x00;
    data().image[1] = 0x07;
    view.updateHeader();
    EXPECT_EQ(field("firmwareVersion"), "0.07");
}

// 102 rows are the two heading rows and the BOOK GROUP's 100 channels, row 101 being channel 100.
// The cursor starts on row 2, column 0, and the current channel is index 150, BOOK channel 1.
TEST_F(MainViewTest, GridOfTheDefaultImage)
{
    EXPECT_EQ(grid().GetRows(), 102);
    EXPECT_EQ(grid().GetCols(), 11);
    EXPECT_EQ(grid().GetFixedRows(), 2);
    EXPECT_EQ(rowTexts(0), (std::vector<QString>{"", "", "", "Frequency", "Frequency", "step", "step", "Clk", "Tag",
                                                 "", ""}));
    EXPECT_EQ(rowTexts(1), (std::vector<QString>{"Chn", "Mode", "TAG", "Receive", "Transmit", "AM", "FM", "Sft",
                                                 "Alp", "SKIP", "split"}));
    EXPECT_EQ(rowTexts(2), (std::vector<QString>{"1", "AM", "        ", "118.000", "-------", "25k", "----", "-",
                                                 "-", "-", "Simplex"}));
    EXPECT_EQ(grid().GetTextMatrix(3, 0), "2");
    EXPECT_EQ(grid().GetTextMatrix(101, 0), "100");
    EXPECT_EQ(columnWidths(), (std::vector<int>{720, 480, tagWidth(), 1080, 1080, 720, 720, 480, 480, 720, 960}));
    EXPECT_EQ(grid().GetRow(), 2);
    EXPECT_EQ(grid().GetCol(), 0);
    EXPECT_EQ(data().table.currentIndex, 150);
}

TEST_F(MainViewTest, TheTagColumnShowsAWholeTagOfWideCharacters)
{
    auto& table = *grid().table();
    EXPECT_GE(tagWidth(), 1080);
    EXPECT_GT(table.columnWidth(2), table.fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWW")));

    // Hiding item 1 takes the TAG column to zero however wide its font would need.
    g_abItemVisible[1] = 0;  // hidden, it has no width at all
    view.OnUpdate();
    EXPECT_EQ(tagWidth(), 0);
}

// Item 1 is the TAG column, item 2 the two frequencies and item 7 split; each hidden item's
// columns get 0 and are hidden in the table.
TEST_F(MainViewTest, HiddenItemsHaveNoWidthFromTheStart)
{
    g_abItemVisible = {1, 0, 0, 1, 1, 1, 1, 0};
    view.OnUpdate();
    EXPECT_EQ(columnWidths(), (std::vector<int>{720, 480, 0, 0, 0, 720, 720, 480, 480, 720, 0}));
    EXPECT_TRUE(grid().table()->isColumnHidden(3));
}

// Index 150 (row 2) is in use and 151 (row 3) empty; every cell of the empty row carries the
// disabled text role.
TEST_F(MainViewTest, EmptySlotsAreGreyedInEveryCell)
{
    ASSERT_EQ(data().table.entries[150].empty, 0);
    ASSERT_EQ(data().table.entries[151].empty, 1);
    for (int col = 0; col < 11; ++col) {
        grid().SetRow(2);
        grid().SetCol(col);
        EXPECT_EQ(grid().GetCellForeColor().group, QPalette::Current) << "column " << col;
        grid().SetRow(3);
        EXPECT_EQ(grid().GetCellForeColor().group, QPalette::Disabled) << "column " << col;
        EXPECT_EQ(grid().GetCellForeColor().role, QPalette::Text);
    }
    // The greyed colour differs from the text colour in the palette in use.
    EXPECT_NE(view.palette().color(QPalette::Disabled, QPalette::Text), view.palette().color(QPalette::Text));
}

// Each case starts in the MR group and lists the group line and grid rows after each F2: 152 rows
// for MR, 102 for BOOK, 12 for WEATHER. Without the weather band F2 goes MR, BOOK, MR, BOOK; with
// it MR, BOOK, WEATHER, MR; with Book Only it stays in BOOK.
TEST_F(MainViewTest, F2CyclesTheGroups)
{
    struct Case {
        int weatherBand;
        int bookOnly;
        std::vector<std::pair<QString, int>> afterEachF2;
    };
    const std::pair<QString, int> mr{" MR GROUP      ", 152};
    const std::pair<QString, int> book{" BOOK GROUP    ", 102};
    const std::pair<QString, int> weather{" WEATHER GROUP ", 12};
    const Case cases[] = {
        {0, 0, {book, mr, book}},
        {1, 0, {book, weather, mr}},
        {0, 1, {book, book, book}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weather band " << c.weatherBand << ", book only " << c.bookOnly);
        data().system.weatherBand = c.weatherBand;
        data().system.bookOnly = c.bookOnly;
        data().table.setGroup(GroupMr, data().system);
        view.OnUpdate();
        for (const auto& expected : c.afterEachF2)
            EXPECT_EQ(pressF2(), expected);
    }
}

// Row 7 is BOOK channel 6: 150 + (7 − 2) = 155.
TEST_F(MainViewTest, CursorMovesSetTheCurrentChannel)
{
    grid().SetRow(7);
    EXPECT_EQ(data().table.currentIndex, 155);   // BOOK GROUP channel 6
}

// The topic follows the current column: column 0 asks for 300, column 4 for 304.
TEST_F(MainViewTest, F1AsksForTheColumnsHelpTopic)
{
    QObject probe;
    std::vector<int> topics;
    QObject::connect(&view, &RAZ57Izad::helpRequested, &probe, [&](int topic) { topics.push_back(topic); });
    QTest::keyClick(grid().table(), Qt::Key_F1);
    grid().SetCol(4);
    QTest::keyClick(grid().table(), Qt::Key_F1);
    EXPECT_EQ(topics, (std::vector<int>{300, 304}));
}

// Item 2 owns columns 3 and 4, so each toggle hides or restores both at 1080.
TEST_F(MainViewTest, ItemTogglesHideAndRestoreTheirColumns)
{
    view.toggleItem(2);
    EXPECT_EQ(g_abItemVisible[2], 0);
    EXPECT_EQ(grid().GetColWidth(3), 0);
    EXPECT_EQ(grid().GetColWidth(4), 0);
    view.toggleItem(2);
    EXPECT_EQ(g_abItemVisible[2], 1);
    EXPECT_EQ(grid().GetColWidth(3), 1080);
    EXPECT_EQ(grid().GetColWidth(4), 1080);

    g_abItemVisible[6] = 2;   // anything but 1 counts as hidden for the toggle
    // toggledItemFlag turns the 2 into 1, showing column 9 at 720.
    view.toggleItem(6);
    EXPECT_EQ(g_abItemVisible[6], 1);
    EXPECT_EQ(grid().GetColWidth(9), 720);

    // setItemVisible sets the flag directly and takes column 10 with it.
    view.setItemVisible(7, false);
    EXPECT_EQ(g_abItemVisible[7], 0);
    EXPECT_EQ(grid().GetColWidth(10), 0);
}

// A click on the box of a check box.
void clickBox(QCheckBox* box)
{
    // Clicks at half the box's height from its top-left corner, where the square is drawn, rather
    // than on the label.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

// Runs `step` on the Visible dialog once it is open.
void onVisibleDialog(std::function<void(VisibleDialog&)> step)
{
    // The step is queued before showVisibleDialog is called, since the tests check its result only
    // after the dialog has closed; polling finds the dialog once it is on screen.
    test::pollUntil([step] {
        auto* dialog = test::findTopLevel<VisibleDialog>();
        if (dialog == nullptr)
            return false;
        step(*dialog);
        return true;
    });
}

// Boxes 3 and 7 are unchecked and OK returns true with flags 3 and 7 cleared; the widths change
// only at the next OnUpdate: the step columns 5 and 6 and split 10 go to 0.
TEST_F(MainViewTest, VisibleDialogOkAppliesTheBoxes)
{
    onVisibleDialog([](VisibleDialog& dialog) {
        EXPECT_TRUE(dialog.checkBox(3)->isChecked());
        clickBox(dialog.checkBox(3));
        clickBox(dialog.checkBox(7));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(view.showVisibleDialog());
    EXPECT_EQ(g_abItemVisible, (std::array<int, 8>{1, 1, 1, 0, 1, 1, 1, 0}));
    view.OnUpdate();
    EXPECT_EQ(columnWidths(), (std::vector<int>{720, 480, tagWidth(), 1080, 1080, 0, 0, 480, 480, 720, 0}));
}

// Box 0 is flipped and F1 asks for one help topic, but Cancel returns false and leaves every flag
// and width as it was.
TEST_F(MainViewTest, VisibleDialogCancelKeepsTheFlags)
{
    g_abItemVisible[1] = 0;
    view.OnUpdate();
    QObject probe;
    std::vector<int> topics;
    QObject::connect(&view, &RAZ57Izad::helpRequested, &probe, [&](int topic) { topics.push_back(topic); });
    onVisibleDialog([](VisibleDialog& dialog) {
        EXPECT_FALSE(dialog.checkBox(1)->isChecked());
        clickBox(dialog.checkBox(0));
        QTest::keyClick(dialog.checkBox(0), Qt::Key_F1);
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_FALSE(view.showVisibleDialog());
    EXPECT_EQ(topics, std::vector<int>{131241});
    EXPECT_EQ(g_abItemVisible, (std::array<int, 8>{1, 0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(grid().GetColWidth(1), 480);
}

// Return on a focused check box flips it and leaves the dialog open; Return on OK accepts. Item
// 4's column is 7.
TEST_F(MainViewTest, EnterOnACheckBoxFlipsItAndKeepsTheDialogOpen)
{
    onVisibleDialog([](VisibleDialog& dialog) {
        dialog.checkBox(4)->setFocus();
        QTest::keyClick(dialog.checkBox(4), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.checkBox(4)->isChecked());
        dialog.okButton()->setFocus();
        QTest::keyClick(dialog.okButton(), Qt::Key_Return);
    });
    ASSERT_TRUE(view.showVisibleDialog());
    EXPECT_EQ(g_abItemVisible[4], 0);
    view.OnUpdate();
    EXPECT_EQ(grid().GetColWidth(7), 0);
}

// The menu is read and its second action, Paste, triggered from the poll once the popup is active;
// the request is sent straight to the viewport. Paste raises pasteRequested once and Copy is never
// raised.
TEST_F(MainViewTest, ContextMenuOffersCopyAndPaste)
{
    QObject probe;
    int copies = 0;
    int pastes = 0;
    QObject::connect(&view, &RAZ57Izad::copyRequested, &probe, [&] { ++copies; });
    QObject::connect(&view, &RAZ57Izad::pasteRequested, &probe, [&] { ++pastes; });
    QStringList texts;
    test::pollUntil([&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return false;
        for (QAction* action : menu->actions())
            texts << action->text();
        menu->actions().at(1)->trigger();
        menu->close();
        return true;
    });
    const QPoint position(20, 40);
    QContextMenuEvent request(QContextMenuEvent::Mouse, position, grid().table()->viewport()->mapToGlobal(position));
    QApplication::sendEvent(grid().table()->viewport(), &request);
    EXPECT_EQ(texts, (QStringList{"&Copy\tCtrl+C", "&Paste\tCtrl+V"}));
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(pastes, 1);
}

// The three header columns match within a pixel, each about a third of the width less the two
// 15-pixel margins: at 835 that is 268. The grid and its frame end 15 pixels from the right and
// bottom edges, and the group line's right edge falls one to three pixels short of that margin.
TEST_F(MainViewTest, ResizingKeepsEqualHeaderColumnsAndTheMargins)
{
    for (int width : {835, 1200}) {
        SCOPED_TRACE(width);
        view.resize(width, 600);
        QApplication::processEvents();
        const auto left = [&](const char* name) { return view.findChild<QLabel*>(name)->mapTo(&view, QPoint()).x(); };
        const int column = left("productType") - left("serialNumber");
        EXPECT_NEAR(left("comPort") - left("productType"), column, 1);   // layout rounding
        EXPECT_NEAR(column, (width - 30) / 3, 8);

        // The grid frame and the grid end at the 15-pixel margin; the group line just inside the
        // frame's border, so that its own right edge shows.
        for (const QWidget* widget : {static_cast<const QWidget*>(grid().parentWidget()), static_cast<const QWidget*>(&grid())}) {
            const QRect rect(widget->mapTo(&view, QPoint()), widget->size());
            EXPECT_EQ(view.width() - 1 - rect.right(), 15);
            EXPECT_EQ(view.height() - 1 - rect.bottom(), 15);
        }
        const QWidget* groupLine = view.findChild<QLabel*>("groupLine");
        const int beforeMargin = view.width() - 1 - 15 - groupLine->mapTo(&view, QPoint(groupLine->width() - 1, 0)).x();
        EXPECT_GT(beforeMargin, 0);
        EXPECT_LE(beforeMargin, 3);
    }
}

} // namespace
} // namespace kt57
