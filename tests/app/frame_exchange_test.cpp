// The main window's File > Export CSV... and Import CSV...: channel lists in CHIRP's CSV format.

#include "app/support/FrameWorld.h"

#include "app/MainFrame.h"
#include "exchange/ChannelCsv.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using test::FrameWorld;
using test::whenDialogActive;

// Chooses `path` in the file dialog named `name` once it is up.
void chooseFile(const char* name, const std::filesystem::path& path)
{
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
    EXPECT_TRUE(texts.join('|').contains("Save &As...|&Import CSV...|&Export CSV...|&Print..."))
        << texts.join('|').toStdString();
    EXPECT_EQ(frame->action(cmd::FileExportCsv)->statusTip(), "Save the channels as a CSV channel list");
}

TEST(FrameExchange, ExportWritesTheChannelListChosen)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    world.document.data().table.entries[2].empty = 0;
    const auto path = world.folder / "club channels.csv";
    chooseFile("exportCsvDialog", path);
    frame->action(cmd::FileExportCsv)->trigger();
    EXPECT_EQ(test::readText(path), exportChannelCsv(world.document.data().table));
    EXPECT_NE(test::readText(path).find("\r\n3,,118.000000,"), std::string::npos);
    EXPECT_TRUE(world.prompts.shown.empty());
}

} // namespace
} // namespace kt57
