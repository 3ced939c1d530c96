// The main window's File > Export CSV... and Import CSV...: channel lists in CHIRP's CSV format.

#include "app/support/FrameWorld.h"

#include "app/MainFrame.h"
#include "editor/CMSFlexGrid.h"
#include "editor/MainView.h"
#include "exchange/ChannelCsv.h"
#include "model/ProgramState.h"
#include "model/Strings.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>

namespace kt57 {
namespace {

using test::FrameWorld;
using test::whenDialogActive;

// Chooses `path` in the file dialog named `name` once it is up.
void chooseFile(const char* name, const std::filesystem::path& path)
{
    // Runs once the dialog with the given object name is active: it types path into the dialog's
    // own file name box and accepts, as a user choosing the file would.
    whenDialogActive(name, [path](QWidget& widget) {
        auto& dialog = static_cast<QFileDialog&>(widget);
        // The name typed into the dialog's file name box.
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QString::fromStdString(path.string()));
        static_cast<QDialog&>(dialog).accept();
    });
}

TEST(FrameExchange, TheFileMenuOffersImportAndExport)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    QStringList texts;
    for (QAction* action : frame->menuBar()->actions().first()->menu()->actions())
        if (!action->isSeparator())
            texts << action->text();
    // Separators are left out, so the joined texts show the four items next to each other in the
    // File menu.
    EXPECT_TRUE(texts.join('|').contains("Save &As...|&Import CSV...|&Export CSV...|&Print..."))
        << texts.join('|').toStdString();
    EXPECT_EQ(frame->action(cmd::FileExportCsv)->statusTip(), "Save the channels as a CSV channel list");
}

TEST(FrameExchange, ExportWritesTheChannelListChosen)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    // Marking entries[2] in use gives the export a row: index 2 is written as Location 3, with an
    // empty name and frequency 118.000000.
    world.document.data().table.entries[2].empty = 0;
    const auto path = world.folder / "club channels.csv";
    chooseFile("exportCsvDialog", path);
    frame->action(cmd::FileExportCsv)->trigger();
    // The file must match exportChannelCsv over the same table exactly, so the menu command adds
    // nothing of its own and writes no prompt.
    EXPECT_EQ(test::readText(path), exportChannelCsv(world.document.data().table));
    EXPECT_NE(test::readText(path).find("\r\n3,,118.000000,"), std::string::npos);
    EXPECT_TRUE(world.prompts.shown.empty());
}

constexpr const char* kList = "Location,Name,Frequency,Skip\r\n"
                              "151,TOWER,121.500000,\r\n"
                              "152,GROUND,121.900000,S\r\n"
                              "155,BAD,12x.000,\r\n";

// Fills in the Import CSV dialog once it is up and presses Import; `place` sets where the
// rows go.
void importWith(const std::filesystem::path& list, std::function<void(QWidget&)> place = {})
{
    // place runs after the file name is set and before Import is pressed, so it can change where
    // the rows go; without it the default placement is used.
    whenDialogActive("importCsvDialog", [list, place](QWidget& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("file"))->setText(QString::fromStdString(list.string()));
        if (place)
            place(dialog);
        static_cast<QDialog&>(dialog).accept();
    });
}

// A grid cell's text without the blanks that pad a TAG. The built-in image shows the BOOK
// GROUP; channel 1 is in grid row 2.
QString cell(CMainFrame& frame, int row, int column)
{
    // Trimmed, so a TAG padded to eight characters compares equal to its plain text.
    return frame.view()->grid()->GetTextMatrix(row, column).trimmed();
}

TEST(FrameExchange, ImportAppliesTheRowsAsOneUndoStepAndSumsUp)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    const auto list = world.folder / "club.csv";
    test::writeText(list, kList);
    importWith(list);
    frame->action(cmd::FileImportCsv)->trigger();

    // One summary prompt: two rows imported and one refused, named by line and by its place, "BOOK
    // 5" for Location 155; Location 151 lands on channel 1 in grid row 2 and 152 on channel 2 in
    // row 3.
    ASSERT_EQ(world.prompts.shownIds(), std::vector<int>{str::ImportedWithRefusals});
    EXPECT_EQ(world.prompts.shown[0].text, "Imported 2 channels; 1 row refused:\r\n"
                                           "line 4: BOOK 5: Frequency \"12x.000\" is not a frequency in MHz");
    EXPECT_EQ(cell(*frame, 2, 2), "TOWER");
    EXPECT_EQ(cell(*frame, 2, 3), "121.500");
    EXPECT_EQ(cell(*frame, 3, 2), "GROUND");
    // Skip "S" in the list shows as "v" in the SKIP column.
    EXPECT_EQ(cell(*frame, 3, 9), "v");
    EXPECT_EQ(g_bDataChanged, 1);
    EXPECT_EQ(world.document.history().undoName(), "Import CSV");

    // A single undo removes the whole import: channel 1's frequency returns to 118.000, channel
    // 2's slot is empty again, and no step is left.
    frame->action(cmd::EditUndo)->trigger();
    EXPECT_EQ(cell(*frame, 2, 2), "");
    EXPECT_EQ(cell(*frame, 2, 3), "118.000");
    EXPECT_EQ(world.document.data().table.entries[151].empty, 1);
    EXPECT_FALSE(world.document.history().canUndo());
}

TEST(FrameExchange, ImportCanPlaceTheRowsFromAChannelOfAGroup)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    const auto list = world.folder / "club.csv";
    // Both Location values are 0; placed from BOOK channel 4, the rows go in order to channels 4
    // and 5, which are grid rows 5 and 6.
    test::writeText(list, "Location,Name,Frequency\r\n0,ONE,120.000000\r\n0,TWO,121.000000\r\n");
    importWith(list, [](QWidget& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("fromChannel"))->setChecked(true);
        dialog.findChild<QComboBox*>(QStringLiteral("group"))->setCurrentIndex(GroupBook);
        dialog.findChild<QSpinBox*>(QStringLiteral("channel"))->setValue(4);
    });
    frame->action(cmd::FileImportCsv)->trigger();

    ASSERT_EQ(world.prompts.shownIds(), std::vector<int>{str::ImportedChannels});
    EXPECT_EQ(world.prompts.shown[0].text, "Imported 2 channels.");
    EXPECT_EQ(cell(*frame, 5, 2), "ONE");
    EXPECT_EQ(cell(*frame, 6, 2), "TWO");
}

TEST(FrameExchange, AListThatCannotBeReadChangesNothing)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    const auto missing = world.folder / "missing.csv";
    // Two failed imports, a missing file and a header without Location: each shows ImportFailed,
    // and neither leaves an undo step or sets the flag.
    importWith(missing);
    frame->action(cmd::FileImportCsv)->trigger();
    test::writeText(world.folder / "bad.csv", "Name,Frequency\r\nA,120.000\r\n");
    importWith(world.folder / "bad.csv");
    frame->action(cmd::FileImportCsv)->trigger();

    ASSERT_EQ(world.prompts.shownIds(), (std::vector<int>{str::ImportFailed, str::ImportFailed}));
    EXPECT_EQ(world.prompts.shown[0].text,
              "The channel list " + missing.string() + " cannot be imported:\r\nthere is no such file.");
    EXPECT_NE(world.prompts.shown[1].text.find("the first line does not name the columns Location and Frequency"),
              std::string::npos);
    EXPECT_FALSE(world.document.history().canUndo());
    EXPECT_EQ(g_bDataChanged, 0);
}

} // namespace
} // namespace kt57
