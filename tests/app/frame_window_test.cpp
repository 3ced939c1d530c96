// The main window: menus, toolbar, status bar, caption, size, closing and the settings it writes.

#include "app/support/FrameWorld.h"
#include "support/ScopedEnvironment.h"
#include "support/gui/HelpWindowFixture.h"

#include "app/CommandMasks.h"
#include "app/MainFrame.h"
#include "editor/CMSFlexGrid.h"
#include "editor/MainView.h"
#include "model/ProgramState.h"
#include "model/Strings.h"
#include "ui/HelpRequests.h"
#include "ui/HelpTopics.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using test::FrameWorld;
using test::menuTitles;
using test::ScopedEnvironment;
using test::TempFolder;

// Without maintenance mode there are six menus and Align is disabled.
TEST(FrameMenus, NormalModeHasSixMenusAndAlignDisabled)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    EXPECT_EQ(menuTitles(*frame),
              QStringList({"&File", "&Edit", "&View", "&Common", "&Radio", "&Help"}));
    // updateCommandStates applies the enable masks to the actions before isEnabled is read.
    frame->updateCommandStates();
    EXPECT_FALSE(frame->action(cmd::Align)->isEnabled());
    EXPECT_TRUE(frame->action(cmd::Upload)->isEnabled());
}

TEST(FrameMenus, MaintenanceModeAddsAlignmentBetweenCommonAndRadio)
{
    FrameWorld world;
    // The flag is set before the frame is built, because the menu bar is laid out from it.
    g_bMaintenanceMode = 1;
    auto frame = world.makeFrame();
    EXPECT_EQ(menuTitles(*frame),
              QStringList({"&File", "&Edit", "&View", "&Common", "&Alignment", "&Radio", "&Help"}));
    frame->updateCommandStates();
    EXPECT_TRUE(frame->action(cmd::Align)->isEnabled());
}

TEST(FrameMenus, CommandsCarryTheirIdsKeysPromptsAndTooltips)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    QAction* open = frame->action(cmd::FileOpen);
    // Each action's data holds its command id. The toolbar and help tests below read ids this way.
    EXPECT_EQ(open->data().toInt(), int(cmd::FileOpen));
    EXPECT_EQ(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(open->statusTip(), "Open an existing document");
    EXPECT_EQ(open->toolTip(), "Open");
    // Copy and Paste each answer to two shortcuts, in this order.
    EXPECT_EQ(frame->action(cmd::EditCopy)->shortcuts(),
              QList<QKeySequence>(
                  {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}));
    EXPECT_EQ(frame->action(cmd::EditPaste)->shortcuts(),
              QList<QKeySequence>(
                  {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}));
    EXPECT_EQ(frame->action(cmd::FileConfigure)->statusTip(), "Configure KT57");
    // The toolbar Upload and the menu Upload carry different status tips.
    EXPECT_EQ(frame->action(cmd::ToolbarUpload)->statusTip(), "Upload");
    EXPECT_EQ(frame->action(cmd::Upload)->statusTip(), "Read data from radio");
    EXPECT_EQ(frame->action(cmd::ItemFirst + 5)->text(), "TAG(Alfanumeric)");
}

TEST(FrameToolBar, ButtonsInOrderWithSeparators)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    auto* toolBar = frame->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    std::vector<int> ids;
    // Separators are recorded as 0, so the order and the positions of the gaps are both compared.
    for (const QAction* action : toolBar->actions())
        ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
    const std::vector<int> expected = {cmd::FileNew, cmd::FileOpen, 0, cmd::FileSave, 0, cmd::EditCopy,
                                       cmd::EditPaste, 0, cmd::FilePrint, 0, cmd::ToolbarDownload,
                                       cmd::ToolbarUpload, 0, cmd::ToolbarHelp};
    EXPECT_EQ(ids, expected);
}

TEST(FrameView, ToolbarStatusBarAndItemTogglesFollowTheirState)
{
    FrameWorld world;
    g_abItemVisible[2] = 0;
    // Any non-zero value counts as visible, so both 1 and 2 show a check mark.
    g_abItemVisible[3] = 2;  // as a settings file may hold it
    auto frame = world.makeFrame();
    frame->updateCommandStates();
    EXPECT_TRUE(frame->action(cmd::ItemFirst)->isChecked());
    EXPECT_FALSE(frame->action(cmd::ItemFirst + 2)->isChecked());
    EXPECT_TRUE(frame->action(cmd::ItemFirst + 3)->isChecked());

    frame->action(cmd::ItemFirst + 2)->trigger();
    EXPECT_EQ(g_abItemVisible[2], 1);
    frame->action(cmd::ItemFirst + 1)->trigger();
    EXPECT_EQ(g_abItemVisible[1], 0);
    frame->action(cmd::ItemFirst + 3)->trigger();  // only a 1 turns into 0; any other value into 1
    // After a toggle, the stored value is exactly 0 or 1.
    EXPECT_EQ(g_abItemVisible[3], 1);
    EXPECT_TRUE(frame->action(cmd::ItemFirst + 3)->isChecked());

    frame->action(cmd::ViewStatusBar)->trigger();
    EXPECT_TRUE(frame->statusBar()->isHidden());
    frame->action(cmd::ViewToolbar)->trigger();
    EXPECT_TRUE(frame->findChild<QToolBar*>()->isHidden());
    // Check marks are refreshed only here, after the toolbar and status bar were hidden.
    frame->updateCommandStates();
    EXPECT_FALSE(frame->action(cmd::ViewStatusBar)->isChecked());
    EXPECT_FALSE(frame->action(cmd::ViewToolbar)->isChecked());
}

TEST(FrameStatusBar, IdleTextIndicatorsAndClock)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    QStringList texts;
    // Only direct children are counted, so the labels are the idle text, CAP, NUM, SCRL and the
    // clock.
    for (const QLabel* label : frame->statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        texts << label->text();
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[0], "F1 for Help   F2 for Mode Change  F10 for Menus");
    EXPECT_EQ(texts.mid(1, 3), QStringList({"CAP", "NUM", "SCRL"}));
    // The clock shows the current time, so only its shape is checked: a leading blank and a colon.
    EXPECT_TRUE(frame->clockPane()->text().startsWith(' '));
    EXPECT_TRUE(frame->clockPane()->text().contains(':'));
}

TEST(FrameCaption, DocumentTitleDashFrameTitle)
{
    {
        FrameWorld world;
        auto frame = world.makeFrame();
        EXPECT_EQ(frame->windowTitle(), "<none> - KT57Win for SKY-410");
    }
    {
        // A separate world is used, since each one resets the program-wide values, including the
        // maintenance flag.
        FrameWorld world;
        g_bMaintenanceMode = 1;
        auto frame = world.makeFrame();
        EXPECT_EQ(frame->windowTitle(), "<none> - KT57Win for SKY-410 (M)");
    }
}

// Notes the size a widget has at each of its resize events.
class ResizeRecorder : public QObject {
public:
    // The filter is installed on the watched widget itself, and m_widget must outlive the
    // recorder.
    explicit ResizeRecorder(QWidget& widget) : m_widget(widget) { widget.installEventFilter(this); }
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            sizes.append(m_widget.size());
        // The event is passed on unchanged; the recorder only observes it.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& m_widget;
};

TEST(FrameSize, SettingsBelowTheMinimumGiveTheMinimumAndTheWindowCannotShrink)
{
    FrameWorld world("[Initialize]\nCX=400\nCY=300\n");
    auto frame = world.makeFrame();
    // 400x300 is below the minimum, so the outer size becomes 835x540. A later resize(500, 400) is
    // ignored in the same way.
    EXPECT_EQ(frame->frameGeometry().size(), QSize(835, 540));
    frame->resize(500, 400);
    EXPECT_EQ(frame->frameGeometry().size(), QSize(835, 540));

    // Made smaller from outside, as a desktop without a window manager lets happen: it grows back.
    ResizeRecorder resizes(*frame);
    // Resizing through the window handle goes around the widget's minimum. The recorder shows that
    // 600x400 really happened before the test waits for the size to grow back.
    frame->windowHandle()->resize(600, 400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return resizes.sizes.contains(QSize(600, 400)); }, test::kWaitLimitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->size() == frame->minimumSize(); }, test::kWaitLimitMs))
        << frame->width() << "x" << frame->height();
    EXPECT_EQ(frame->frameGeometry().size(), QSize(835, 540));
}

TEST(FrameSize, TheSizeWrittenIsTheSizeReadNextTime)
{
    FrameWorld world("[Initialize]\nCX=1000\nCY=700\n");
    // Destroying the frame writes its size. The sizes read at start-up come back out unchanged.
    world.makeFrame().reset();
    EXPECT_EQ(world.setting("Initialize", "CX"), "1000");
    EXPECT_EQ(world.setting("Initialize", "CY"), "700");
}

TEST(FrameDestruction, WritesPortWindowSizeAndColumns)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    g_nPortType = 1;
    g_nComPort = 7;
    g_abItemVisible = {1, 0, 1, 0, 1, 0, 1, 0};
    // The frame is grown by 100x60 so the written size differs from the start size. CX and CY hold
    // the outer frame size, not the client size.
    frame->resize(frame->size() + QSize(100, 60));
    const QSize outer = frame->frameGeometry().size();
    frame.reset();
    EXPECT_EQ(world.setting("Initialize", "PORT_TYPE"), "1");
    EXPECT_EQ(world.setting("Initialize", "COM_PORT"), "7");
    EXPECT_EQ(world.setting("Initialize", "CX"), std::to_string(outer.width()));
    EXPECT_EQ(world.setting("Initialize", "CY"), std::to_string(outer.height()));
    EXPECT_EQ(world.setting("ITEM", "ITEM0"), "1");
    EXPECT_EQ(world.setting("ITEM", "ITEM1"), "0");
    EXPECT_EQ(world.setting("ITEM", "ITEM7"), "0");
}

// One answer script for the save question, whether the window should stay open, and how many Save
// As dialogs should have appeared.
struct CloseCase {
    const char* name;
    std::vector<Answer> answers;
    bool staysOpen;
    int saveDialogs;
};

TEST(FrameClosing, SaveChangesQuestionDecidesWhetherTheWindowCloses)
{
    // Yes with no file scripted cancels Save As, so the window stays open and saveDialogs counts
    // that one dialog.
    const CloseCase cases[] = {
        {"Cancel", {Answer::Cancel}, true, 0},
        {"No", {Answer::No}, false, 0},
        {"Yes, then Save As cancelled", {Answer::Yes}, true, 1},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameWorld world;
        auto frame = world.makeFrame();
        g_bDataChanged = 1;
        // Scripted answers are consumed in order, one for each question shown.
        world.prompts.answers.assign(c.answers.begin(), c.answers.end());
        frame->action(cmd::AppExit)->trigger();
        ASSERT_EQ(world.prompts.shown.size(), 1u);
        EXPECT_EQ(world.prompts.shown[0].stringId, str::SaveChanges);
        EXPECT_EQ(world.prompts.shown[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(frame->isVisible(), c.staysOpen);
        EXPECT_EQ(world.prompts.saveDialogs, c.saveDialogs);
    }
}

TEST(FrameClosing, YesAndASavedFileCloses)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    g_bDataChanged = 1;
    world.prompts.answers = {Answer::Yes};
    const std::string saved = (world.folder / "saved.K57").string();
    // This name answers the Save As dialog. The saved file must hold a full 4104-byte image.
    world.prompts.filesToSave = {saved};
    // close() goes through the same save question as AppExit.
    frame->close();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(test::readBytes(saved).size(), 4104u);
}

TEST(FrameClosing, UnchangedDataClosesWithoutAQuestion)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    frame->close();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(world.prompts.shown.empty());
}

TEST(FrameClosing, CloseWithoutQuestionsAsksNothingEvenWithUnsavedChanges)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    g_bDataChanged = 1;
    frame->closeWithoutQuestions();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(world.prompts.shown.empty());
}

TEST(FrameDocumentCommands, SaveAsRenamesTheCaption)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    const std::string saved = (world.folder / "mine.K57").string();
    world.prompts.filesToSave = {saved};
    // The built-in image has no file name, so Save As asks for one and renames the caption.
    frame->action(cmd::FileSaveAs)->trigger();
    EXPECT_EQ(frame->windowTitle().toStdString(), saved + " - KT57Win for SKY-410");
    EXPECT_EQ(g_szCurrentFile, saved);
}

TEST(FrameDocumentCommands, OpenBackupOpensTheChosenBackupFromTheBackupsFolder)
{
    FrameWorld world;
    TempFolder dataHome;
    // XDG_DATA_HOME points into a temporary folder before the frame exists, so the backups folder
    // is made there.
    ScopedEnvironment xdgDataHome("XDG_DATA_HOME", dataHome.path().string());
    auto frame = world.makeFrame();
    const std::filesystem::path backups = dataHome / "kt57win" / "backups";
    const std::string backup = (backups / "1B234567-20240309-070502.K57").string();
    // The chosen backup does not exist yet, so the first open must report a problem.
    world.prompts.filesToOpen = {backup};

    frame->action(cmd::FileOpenBackup)->trigger();

    // The open dialog starts in the backups folder, which is created if missing.
    EXPECT_EQ(world.prompts.openDialogFolders, std::vector<std::string>{backups.string()});
    EXPECT_TRUE(std::filesystem::is_directory(backups)) << "made so that the dialog can start there";
    // Opened as File Open opens a file: this one is not there.
    EXPECT_EQ(world.prompts.shownIds(), std::vector<int>{str::ProblemOpeningFile});

    // With the file written, a second attempt opens it and makes it the current file.
    test::writeBytes(backup, test::Bytes(4104, 0x11));
    world.prompts.filesToOpen = {backup};
    frame->action(cmd::FileOpenBackup)->trigger();
    EXPECT_EQ(g_szCurrentFile, backup);
}

TEST(FrameHelp, CommandsKeysAndMenusOpenTheirPages)
{
    FrameWorld world;
    auto frame = world.makeFrame();

    frame->action(cmd::GetStarted)->trigger();
    EXPECT_EQ(test::shownHelpPage(), "get-started.html");
    test::closeHelpWindows();

    frame->action(cmd::ToolbarHelp)->trigger();
    EXPECT_EQ(test::shownHelpPage(), "index.html");
    test::closeHelpWindows();

    // F1 on the grid: the page of the column the cursor is in; over the rest of the main
    // window the same.
    QTableWidget* table = frame->view()->grid()->table();
    table->setFocus();
    // Column 3 leads to the receive column's page. Row 5 shows that the row does not matter.
    table->setCurrentCell(5, 3);
    QTest::keyClick(table, Qt::Key_F1);
    EXPECT_EQ(test::shownHelpPage(), "column-receive.html");
    test::closeHelpWindows();
    frame->view()->setFocus();
    // With the focus on the view, the page still follows the grid's current cell.
    frame->action(cmd::ContextHelp)->trigger();
    EXPECT_EQ(test::shownHelpPage(), "column-receive.html");
    test::closeHelpWindows();

    // F1 on a highlighted menu command
    QMenu* radio = nullptr;
    for (QAction* menuAction : frame->menuBar()->actions())
        if (menuAction->text() == "&Radio")
            radio = menuAction->menu();
    ASSERT_NE(radio, nullptr);
    // The menu is popped up and given an active action, so that F1 goes to the highlighted
    // command.
    radio->popup(QPoint(0, 0));
    radio->setActiveAction(frame->action(cmd::Download));
    QTest::keyClick(radio, Qt::Key_F1);
    EXPECT_EQ(test::shownHelpPage(), "download.html");
    test::closeHelpWindows();
}

// Every command the menus offer, in either mode, and every toolbar button has a page of its
// own for F1 (or opens the contents).
TEST(FrameHelp, EveryMenuCommandHasAPage)
{
    for (const bool maintenance : {false, true}) {
        FrameWorld world;
        g_bMaintenanceMode = maintenance ? 1 : 0;
        auto frame = world.makeFrame();
        // Toolbar actions and every menu's actions are collected; findChildren also reaches
        // submenus.
        QList<QAction*> commands = frame->findChild<QToolBar*>()->actions();
        QList<QMenu*> menus = frame->menuBar()->findChildren<QMenu*>();
        for (QMenu* menu : menus)
            commands += menu->actions();
        int checked = 0;
        for (const QAction* command : commands) {
            const int id = command->data().toInt();
            // Separators, submenu entries and actions without an id have no page to check.
            if (command->isSeparator() || command->menu() || id == 0)
                continue;
            const std::string page = helpPageFor(commandHelpTopic(id));
            EXPECT_NE(page, kNoPageForTopic) << command->text().toStdString();
            // The page must also exist as a resource under :/help/.
            EXPECT_TRUE(QFile::exists(QString::fromStdString(":/help/" + page))) << page;
            ++checked;
        }
        // More than 30 checked commands guards against a collection that came out empty.
        EXPECT_GT(checked, 30);
    }
}

// The keys the status bar names work wherever the focus is in the main window: F2 changes the
// group, F10 opens the File menu.
TEST(FrameKeys, F2AndF10WorkWhereverTheFocusIsInTheWindow)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    world.document.data().system.bookOnly = 0;
    // The view is redrawn from the changed data before keys are sent.
    frame->view()->OnUpdate();
    frame->activateWindow();
    // Keys reach the window's shortcuts only while the window is active, so the test waits for
    // that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get(), test::kWaitLimitMs));
    const auto* groupLine = frame->view()->findChild<QLabel*>("groupLine");
    QMenu* file = frame->menuBar()->actions().constFirst()->menu();
    auto* toolBar = frame->findChild<QToolBar*>();

    const struct { const char* name; QWidget* focus; } places[] = {
        {"grid", frame->view()->grid()->table()},
        {"toolbar button", toolBar->widgetForAction(frame->action(cmd::FileOpen))},
        {"status bar", frame->clockPane()},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        place.focus->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return place.focus->hasFocus(); }, test::kWaitLimitMs));
        const QString before = groupLine->text();
        QTest::keyClick(place.focus, Qt::Key_F2);
        // F2 must change the group line's text, wherever the focus is.
        EXPECT_NE(groupLine->text(), before);

        QTest::keyClick(place.focus, Qt::Key_F10);
        // F10 must open the first menu, File, as the active popup.
        EXPECT_TRUE(QTest::qWaitFor([file] { return QApplication::activePopupWidget() == file; },
                                    test::kWaitLimitMs));
        file->close();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, test::kWaitLimitMs));
        // The popup is closed and the window made active again before the next place is tried.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get(), test::kWaitLimitMs));
    }
}

TEST(FrameView, TheVisibleDialogWritesTheColumnsWhicheverWayItCloses)
{
    FrameWorld world;
    auto frame = world.makeFrame();
    // A column is hidden before the dialog opens, so the setting written shows the current state.
    g_abItemVisible[3] = 0;
    // The zero-delay timer runs inside the dialog's event loop once it is showing, and closes it
    // without OK.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    frame->action(cmd::ItemVisible)->trigger();
    EXPECT_EQ(world.setting("ITEM", "ITEM3"), "0");
}

} // namespace
} // namespace kt57
