// Start-up: the maintenance switch and its password, the file on the command line, the port,
// and only one copy running.

#include "app/support/FrameWorld.h"
#include "support/ChildRun.h"
#include "support/ScopedEnvironment.h"

#include "ui/AfterFirstPaint.h"
#include "app/CommandMasks.h"
#include "app/KT57App.h"
#include "app/MainFrame.h"
#include "config/MaintenancePassword.h"
#include "app/SingleInstance.h"
#include "editor/CMSFlexGrid.h"
#include "editor/MainView.h"
#include "model/ProgramState.h"
#include "model/Strings.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUuid>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using test::FrameWorld;
using test::menuTitles;

// Each start gets its own single-instance name, so tests running side by side, or leftovers from
// earlier runs, never meet. Id128 gives the UUID as bare hex digits.
QString uniqueInstanceName()
{
    return QStringLiteral("kt57win-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

// A start-up in a fresh folder whose settings ask for the test password and name a COM 1
// device that does not exist; the password "typed" is scripted.
class StartUp {
public:
    // By default every StartUp gets a fresh instance name. Passing the same name to two of them
    // makes them compete for the same running copy.
    explicit StartUp(std::string typedPassword = {}, QString instanceName = uniqueInstanceName())
        : typed(std::move(typedPassword))
    {
        // The settings file is written before CKT57App is built, so InitInstance finds the test
        // password hash and a COM1 path that does not exist.
        test::writeText(world.settings.path(),
                        "[Initialize]\nMAINT_PASSWORD_SHA256=" + std::string(test::kTestPasswordSha256) +
                            "\n[Ports]\nCOM1=" + (world.folder / "no-such-tty").string() + "\n");
        CKT57App::Options options;
        options.settingsPath = world.settings.path();
        options.programDirectory = world.programDirectory;
        options.instanceName = instanceName;
        // The lambda captures this, so the StartUp must outlive app. It counts each question and
        // checks the scripted password against the expected value taken from the settings.
        options.askPassword = [this](const std::string& expected) {
            ++passwordQuestions;
            return checkMaintenancePassword(typed, expected);
        };
        // Messages and file dialogs both go to world.prompts, which records what was shown and
        // supplies scripted answers.
        options.prompts = &world.prompts;
        options.fileDialogs = &world.prompts;
        app = std::make_unique<CKT57App>(std::move(options));
    }

    FrameWorld world;
    std::string typed;
    int passwordQuestions = 0;
    // Declared last, so it is destroyed first, while world and typed, which it refers to, still
    // exist.
    std::unique_ptr<CKT57App> app;
};

struct ModeCase {
    std::vector<std::string> arguments;
    std::string typed;
    int passwordQuestions;
    bool maintenance;
};

TEST(FrameStartUp, MaintenanceModeOnlyForTheWholeSwitchAndTheRightPassword)
{
    // Only a single /m or -m switch, in either case, followed by the right password gives
    // maintenance mode. A wrong or empty password is asked for and refused. Two switches, or "m"
    // without a prefix, lead to no question at all.
    const ModeCase cases[] = {
        {{}, "", 0, false},
        {{"/m"}, test::kTestPassword, 1, true},
        {{"-M"}, test::kTestPassword, 1, true},
        {{"/M"}, "wrong", 1, false},
        {{"-m"}, "", 1, false},
        {{"/m", "/m"}, test::kTestPassword, 0, false},
        {{"m"}, test::kTestPassword, 0, false},
    };
    for (const ModeCase& c : cases) {
        // The trace names the first argument, so a failing row can be told apart.
        SCOPED_TRACE(c.arguments.empty() ? std::string("no arguments") : c.arguments.front());
        StartUp start(c.typed);
        ASSERT_EQ(start.app->InitInstance(c.arguments), CKT57App::StartResult::Running);
        EXPECT_EQ(start.passwordQuestions, c.passwordQuestions);
        EXPECT_EQ(g_bMaintenanceMode, c.maintenance ? 1 : 0);
        CMainFrame& frame = *start.app->mainFrame();
        // Maintenance mode adds exactly one menu, Alignment, and a " (M)" suffix to the caption.
        EXPECT_EQ(menuTitles(frame).size(), c.maintenance ? 7 : 6);
        EXPECT_EQ(menuTitles(frame).contains("&Alignment"), c.maintenance);
        EXPECT_EQ(frame.windowTitle().endsWith(" (M)"), c.maintenance);
    }
}

TEST(FrameStartUp, ShowsTheBuiltInImageWithTheGridFocusedAndWritesTheSettings)
{
    StartUp start;
    ASSERT_EQ(start.app->InitInstance({}), CKT57App::StartResult::Running);
    CMainFrame& frame = *start.app->mainFrame();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.windowTitle(), "<none> - KT57Win for SKY-410");
    QWidget* grid = frame.view()->grid();
    // The widget that has the focus whenever the window is active
    EXPECT_TRUE(frame.focusWidget() == grid || grid->isAncestorOf(frame.focusWidget()));
    // Starting with no file also writes the built-in image out as KT57default.k57 in the world's
    // folder.
    EXPECT_TRUE(std::filesystem::exists(start.world.folder / "KT57default.k57"));
    // The settings named no COM_PORT, so the value written at start-up is 1.
    EXPECT_EQ(start.world.setting("Initialize", "COM_PORT"), "1");
}

TEST(FrameStartUp, ASwitchFollowedByAFileOpensTheFileInNormalMode)
{
    StartUp start(test::kTestPassword);
    const std::filesystem::path file = start.world.folder / "mine.K57";
    // A file of 4104 zero bytes is enough to be opened as an image.
    test::writeBytes(file, test::Bytes(4104, 0));
    // With a file after the switch, the switch is ignored: no password is asked and the mode stays
    // normal.
    ASSERT_EQ(start.app->InitInstance({"/m", file.string()}), CKT57App::StartResult::Running);
    EXPECT_EQ(start.passwordQuestions, 0);
    EXPECT_EQ(g_bMaintenanceMode, 0);
    EXPECT_EQ(g_szCurrentFile, file.string());
    EXPECT_EQ(start.app->mainFrame()->windowTitle().toStdString(), file.string() + " - KT57Win for SKY-410");
}

TEST(FrameStartUp, AFileThatCannotBeOpenedIsReportedAndTheBuiltInImageShown)
{
    StartUp start;
    const std::filesystem::path missing = start.world.folder / "nosuch.K57";
    ASSERT_EQ(start.app->InitInstance({missing.string()}), CKT57App::StartResult::Running);
    ASSERT_FALSE(start.world.prompts.shown.empty());
    // The message joins its two lines with "\r\n" and ends with the full path that failed.
    EXPECT_EQ(start.world.prompts.shown[0].text, "Problem opening file\r\nFile Name = " + missing.string());
    EXPECT_EQ(start.app->mainFrame()->windowTitle(), "<none> - KT57Win for SKY-410");
    EXPECT_TRUE(start.app->mainFrame()->isVisible());
}

TEST(FrameStartUp, APortThatWillNotOpenIsReportedAndTheProgramRunsOn)
{
    StartUp start;
    ASSERT_EQ(start.app->InitInstance({}), CKT57App::StartResult::Running);
    // The only message is the port error, since the COM1 entry names a path that does not exist.
    // The program keeps running after it.
    ASSERT_EQ(start.world.prompts.shown.size(), 1u);
    const Message& message = start.world.prompts.shown[0];
    EXPECT_EQ(message.stringId, str::ProblemWithComPort);
    EXPECT_EQ(message.icon, Icon::Error);
    EXPECT_EQ(message.text.rfind("Problem with COM port\r\n", 0), 0u);
    EXPECT_NE(message.text.find("no-such-tty"), std::string::npos);
    EXPECT_TRUE(start.app->mainFrame()->isVisible());
}

TEST(FrameStartUp, PortTypeOneOpensNoPortAtStartUp)
{
    StartUp start;
    // The settings are rewritten without the [Ports] entry and with PORT_TYPE=1, and start-up then
    // shows nothing.
    test::writeText(start.world.settings.path(), "[Initialize]\nPORT_TYPE=1\n");
    ASSERT_EQ(start.app->InitInstance({}), CKT57App::StartResult::Running);
    EXPECT_TRUE(start.world.prompts.shown.empty());
}

TEST(FrameStartUp, ExitWritesTheSettingsOnce)
{
    StartUp start;
    ASSERT_EQ(start.app->InitInstance({}), CKT57App::StartResult::Running);
    // The value is changed after start-up, which wrote 1, so the file shows what ExitInstance
    // wrote.
    g_nComPort = 9;
    start.app->ExitInstance();
    EXPECT_EQ(start.app->mainFrame(), nullptr);
    EXPECT_EQ(start.world.setting("Initialize", "COM_PORT"), "9");
}

// Start-up work that the window does not need waits until the window has been painted.
TEST(FrameStartUp, WorkAfterTheFirstPaintRunsOnceTheWindowIsPainted)
{
    class CountingWidget : public QWidget {
    public:
        int paints = 0;

    protected:
        void paintEvent(QPaintEvent*) override { ++paints; }
    };
    CountingWidget window;
    // The value -1 stays only if the work never ran, and EXPECT_GE then fails.
    int paintsBeforeWork = -1;
    int runs = 0;
    afterFirstPaint(&window, [&] {
        paintsBeforeWork = window.paints;
        ++runs;
    });
    // A hidden widget gets no paint event, so processing events now must not run the work.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "not before the window is shown";

    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&runs] { return runs == 1; }, test::kWaitLimitMs));
    // The work saw at least one paint already counted, so it ran after painting, not merely after
    // show().
    EXPECT_GE(paintsBeforeWork, 1);
    window.update();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.paints >= 2; }, test::kWaitLimitMs));
    QCoreApplication::processEvents();
    // A second paint after the first run does not run the work again.
    EXPECT_EQ(runs, 1);
}

TEST(FrameSingleInstance, ASecondCopyHandsOverToTheFirst)
{
    const QString name = uniqueInstanceName();
    SingleInstance first(name);
    ASSERT_TRUE(first.claim());
    int activations = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&activations] { ++activations; });

    SingleInstance second(name);
    // The second claim fails and reaches the first copy. The activation arrives through the event
    // loop, so the test waits for it.
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(QTest::qWaitFor([&activations] { return activations == 1; }, test::kWaitLimitMs));
}

TEST(FrameSingleInstance, ASecondStartEndsAndRaisesTheRunningWindow)
{
    const QString name = uniqueInstanceName();
    StartUp running({}, name);
    ASSERT_EQ(running.app->InitInstance({}), CKT57App::StartResult::Running);
    CMainFrame& frame = *running.app->mainFrame();
    // The window is minimized so that the raise caused by the second start can be observed.
    frame.showMinimized();

    StartUp second({}, name);
    // The second start ends with AnotherCopyRuns and never builds a frame of its own.
    EXPECT_EQ(second.app->InitInstance({}), CKT57App::StartResult::AnotherCopyRuns);
    EXPECT_EQ(second.app->mainFrame(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&frame] { return !frame.isMinimized(); }, test::kWaitLimitMs));
}

TEST(FrameSingleInstance, ASecondCopyHandsOverItsFileAsAnAbsolutePath)
{
    const QString name = uniqueInstanceName();
    SingleInstance first(name);
    ASSERT_TRUE(first.claim());
    QStringList opened;
    QObject::connect(&first, &SingleInstance::openRequested, [&opened](const QString& file) { opened << file; });

    // The path holds a space, a line break and a non-ASCII letter. The handover must deliver it
    // whole, not split at the line break.
    const QString awkward = QStringLiteral("/tmp/a folder\nwith a line break/Ö radio.K57");
    EXPECT_FALSE(SingleInstance(name).claim(awkward));
    EXPECT_TRUE(QTest::qWaitFor([&opened] { return opened.size() == 1; }, test::kWaitLimitMs));
    EXPECT_EQ(opened.value(0), awkward);
}

// The second start runs in a folder of its own: a relative name is taken from there.
TEST(FrameSingleInstance, ASecondStartWithAFileOpensItInTheFirstAsFileOpenDoes)
{
    const QString name = uniqueInstanceName();
    StartUp running({}, name);
    ASSERT_EQ(running.app->InitInstance({}), CKT57App::StartResult::Running);
    // Messages from start-up are cleared, so shownIds() below sees only the question this handover
    // causes.
    running.world.prompts.shown.clear();
    running.world.prompts.answers = {Answer::No};  // "Save changes?"

    StartUp second({}, name);  // its world resets the program-wide values
    // The flag is set after the second world is made, since that world resets program-wide values.
    // The running copy, in the same process, then has unsaved changes and must ask.
    g_bDataChanged = 1;
    const std::filesystem::path file = second.world.folder / "other.K57";
    test::writeBytes(file, test::Bytes(4104, 0x22));
    // Only the relative name is passed. The running copy must receive the absolute path built from
    // the second start's folder.
    EXPECT_EQ(second.app->InitInstance({"other.K57"}), CKT57App::StartResult::AnotherCopyRuns);
    EXPECT_EQ(second.app->mainFrame(), nullptr);

    EXPECT_TRUE(QTest::qWaitFor([&file] { return g_szCurrentFile == file.string(); }, test::kWaitLimitMs));
    // Exactly one message, the save question answered No above, and it is recorded by the running
    // copy's prompts.
    EXPECT_EQ(running.world.prompts.shownIds(), std::vector<int>{str::SaveChanges});
    EXPECT_EQ(running.app->mainFrame()->windowTitle().toStdString(), file.string() + " - KT57Win for SKY-410");
}

TEST(FrameSingleInstance, AFileFromASecondStartWaitsForTheOpenDialogToClose)
{
    const QString name = uniqueInstanceName();
    StartUp running({}, name);
    ASSERT_EQ(running.app->InitInstance({}), CKT57App::StartResult::Running);
    CMainFrame& frame = *running.app->mainFrame();
    const std::string before = g_szCurrentFile;
    QDialog dialog(&frame);
    dialog.setModal(true);
    dialog.show();
    // The test waits until Qt reports the dialog as the active modal widget before the request is
    // sent.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, test::kWaitLimitMs));
    frame.showMinimized();

    const std::filesystem::path file = running.world.folder / "later.K57";
    test::writeBytes(file, test::Bytes(4104, 0x33));
    EXPECT_FALSE(SingleInstance(name).claim(QString::fromStdString(file.string())));
    // The window comes to the front as the request is read; the file waits for the dialog.
    ASSERT_TRUE(QTest::qWaitFor([&frame] { return !frame.isMinimized(); }, test::kWaitLimitMs));
    // While the modal dialog is open, the file stays unopened and the current file is unchanged.
    EXPECT_EQ(g_szCurrentFile, before);

    dialog.accept();
    // Accepting the dialog lets the pending request run, and the file then opens.
    EXPECT_TRUE(QTest::qWaitFor([&file] { return g_szCurrentFile == file.string(); }, test::kWaitLimitMs));
}

TEST(FrameSingleInstance, ASocketLeftBehindByACrashedCopyIsTakenOver)
{
    const QString name = uniqueInstanceName();
    // The socket path comes from the instance name and is encoded for the local file system.
    const QByteArray path = QFile::encodeName(SingleInstance::socketPath(name));
    const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zero-initialised address keeps the last byte of sun_path zero, so the path stays
    // terminated even if strncpy cuts it short.
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(left);  // the file stays, with nobody listening

    SingleInstance instance(name);
    // The claim succeeds over the stale file. The second claim failing then shows that the first
    // copy is now really listening.
    EXPECT_TRUE(instance.claim());
    SingleInstance second(name);
    EXPECT_FALSE(second.claim());
}

// In a shared folder another user's socket may sit where ours would: it is not the running copy,
// and it learns nothing.
TEST(FrameSingleInstance, AnotherUsersSocketIsNotTheRunningCopy)
{
    // Only root can switch the forked child to another user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    test::TempFolder shared;
    // The folder is made writable for everyone so the other user can bind its socket there.
    std::filesystem::permissions(shared.path(), std::filesystem::perms::all);
    // socketPath is called after this, so the path it returns lies in the shared folder.
    test::ScopedEnvironment runtime("XDG_RUNTIME_DIR", shared.path().string());
    const QString name = uniqueInstanceName();
    const QByteArray path = QFile::encodeName(SingleInstance::socketPath(name));

    // The child writes one byte into the pipe once it is listening. The parent blocks on it, so
    // the claim cannot run before the bind.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    // The child's exit codes are 3 if setup failed and 2 if no connection came within 30000 ms.
    // Otherwise it exits 1 if a byte was read and 0 if the connection closed, or failed to read,
    // with nothing read.
    if (other == 0) {
        // Another user listens there and reports whether anybody told it anything.
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        if (!test::becomeOrdinaryUser() || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 1) != 0)
            ::_exit(3);
        (void)!::write(ready[1], "x", 1);
        pollfd waiting{listener, POLLIN, 0};
        if (::poll(&waiting, 1, 30000) != 1)
            ::_exit(2);
        const int connection = ::accept(listener, nullptr, nullptr);
        char byte = 0;
        ::_exit(::read(connection, &byte, 1) > 0 ? 1 : 0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);

    SingleInstance instance(name);
    // The claim succeeds, so the foreign socket was not taken for a running copy.
    EXPECT_TRUE(instance.claim(QStringLiteral("/home/pilot/secret.K57")));

    int status = -1;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    // Status 0 needs a connection that sent no byte. A claim that never connects leaves the child
    // to exit 2 after its poll, which also fails here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user's socket heard from us";
    ::close(ready[0]);
    ::close(ready[1]);
}

} // namespace
} // namespace kt57
