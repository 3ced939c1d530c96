// SIGTERM, SIGINT and SIGHUP close the program as File Exit does, asking nothing, even while a
// message box is open.

#include "app/support/FrameWorld.h"

#include "app/CommandMasks.h"
#include "app/KT57App.h"
#include "app/MainFrame.h"
#include "app/TerminationSignals.h"
#include "model/ProgramState.h"
#include "sim/SimulatedRadio.h"
#include "support/TestImages.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>

namespace kt57 {
namespace {

TEST(FrameTerminationSignals, EachSignalArrivesOnTheEventLoop)
{
    // The signals are raised in this thread, but the Qt signal is delivered later through the
    // event loop, so the test waits for all three.
    TerminationSignals termination;
    std::vector<int> received;
    QObject::connect(&termination, &TerminationSignals::terminationRequested,
                     [&received](int number) { received.push_back(number); });
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        std::raise(number);
    EXPECT_TRUE(QTest::qWaitFor([&received] { return received.size() == 3; }, test::kWaitLimitMs));
    // The numbers arrive in the order they were raised.
    EXPECT_EQ(received, std::vector<int>({SIGTERM, SIGINT, SIGHUP}));
}

TEST(FrameTerminationSignals, PutsThePreviousHandlersBack)
{
    // SIG_IGN is installed as a known previous handler, and the original is kept to be put back at
    // the end.
    const auto previous = std::signal(SIGHUP, SIG_IGN);
    { TerminationSignals termination; }
    // std::signal returns the handler in place, which must be SIG_IGN again once the scoped object
    // is gone.
    EXPECT_EQ(std::signal(SIGHUP, previous), SIG_IGN);
}

TEST(FrameTermination, ClosesWithoutQuestionsWhileTheSaveQuestionIsOpen)
{
    // PORT_TYPE=1 keeps start-up free of port messages. COM_PORT=3 is overwritten below and
    // checked at the end.
    test::FrameWorld world("[Initialize]\nPORT_TYPE=1\nCOM_PORT=3\n");
    CKT57App::Options options;
    options.settingsPath = world.settings.path();
    options.programDirectory = world.programDirectory;
    options.instanceName = QStringLiteral("kt57win-test-") + QUuid::createUuid().toString(QUuid::Id128);
    options.askPassword = [](const std::string&) { return false; };
    CKT57App app(std::move(options));  // its own message boxes
    ASSERT_EQ(app.InitInstance({}), CKT57App::StartResult::Running);
    CMainFrame* frame = app.mainFrame();
    // Unsaved changes make AppExit show the save question, and the new port number shows whether
    // settings are still written after termination.
    g_bDataChanged = 1;
    g_nComPort = 5;

    bool questionSeen = false;
    QTimer watcher;
    // Every 10 ms the watcher looks for a message box as the modal widget and calls terminate()
    // once. It fires inside the question's own event loop.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!questionSeen && qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            questionSeen = true;
            app.terminate();
        }
    });
    watcher.start(10);
    QTimer failSafe;  // a failing test ends instead of waiting for ever on the question
    failSafe.setSingleShot(true);
    QObject::connect(&failSafe, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    // After 20000 ms any modal still open is closed, so that trigger() below returns.
    failSafe.start(20000);
    frame->action(cmd::AppExit)->trigger();  // the save-changes question stays open until then

    EXPECT_TRUE(questionSeen);
    EXPECT_TRUE(QTest::qWaitFor([frame] { return !frame->isVisible(); }, test::kWaitLimitMs));
    // No modal widget may remain once the frame has closed.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(g_bDataChanged, 1);  // nothing saved, nothing asked after the signal
    app.ExitInstance();
    // ExitInstance still writes the settings after a termination, so the last port number reaches
    // the file.
    EXPECT_EQ(world.setting("Initialize", "COM_PORT"), "5");
}

// A termination while the Alignment dialog or its slider is open: the measurement ends and the
// radio leaves alignment mode before the port closes.
TEST(FrameTermination, TakesTheRadioOutOfAlignmentModeFirst)
{
    // The same sequence runs twice: once ending with only the Alignment dialog open, once with its
    // slider open as well.
    for (const bool inSlider : {false, true}) {
        SCOPED_TRACE(inSlider ? "slider open, transmitting" : "Alignment dialog open");
        SimulatorOptions options;
        options.memory = test::imageWithMrChannels({{1, test::kAmHz}});
        SimulatedRadio radio(options);
        std::string error;
        ASSERT_TRUE(radio.start(error)) << error;
        // PORT_TYPE=0 with COM1 naming the simulator's device makes the program open the simulated
        // radio at start-up.
        test::FrameWorld world("[Initialize]\nPORT_TYPE=0\nCOM_PORT=1\n[Ports]\nCOM1=" + radio.devicePath() + "\n");
        CKT57App::Options appOptions;
        appOptions.settingsPath = world.settings.path();
        appOptions.programDirectory = world.programDirectory;
        appOptions.instanceName = QStringLiteral("kt57win-test-") + QUuid::createUuid().toString(QUuid::Id128);
        // Accepting any password lets "-m" give maintenance mode, in which Align is enabled.
        appOptions.askPassword = [](const std::string&) { return true; };
        appOptions.prompts = &world.prompts;
        appOptions.fileDialogs = &world.prompts;
        CKT57App app(std::move(appOptions));
        ASSERT_EQ(app.InitInstance({"-m"}), CKT57App::StartResult::Running);
        CMainFrame* frame = app.mainFrame();

        // The radio's state is taken at the moment of termination, to show it really was in
        // alignment, and transmitting when the slider was open.
        RadioStatus whenTerminated;
        const auto terminate = [&] {
            whenTerminated = radio.status();
            app.terminate();
        };
        // For the slider case, the hook for the slider dialog is registered before the button that
        // opens it is clicked.
        test::whenDialogActive(QStringLiteral("alignment"), [&](QWidget& dialog) {
            if (!inSlider) {
                terminate();
                return;
            }
            test::whenDialogActive(QStringLiteral("alignValue"), [&](QWidget&) { terminate(); });
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("adj5529")), Qt::LeftButton);
        });
        frame->action(cmd::Align)->trigger();

        EXPECT_TRUE(whenTerminated.inAlignment);
        EXPECT_EQ(whenTerminated.alignment.transmitting, inSlider);
        EXPECT_TRUE(QTest::qWaitFor([frame] { return !frame->isVisible(); }, test::kWaitLimitMs));
        // After the frame closes, the radio must have left alignment and stopped transmitting.
        const RadioStatus after = radio.status();
        EXPECT_FALSE(after.inAlignment);
        EXPECT_FALSE(after.alignment.transmitting);
        EXPECT_EQ(after.sessionsCompleted, 1) << "left with '6': the program's port is still open";
        app.ExitInstance();
    }
}

} // namespace
} // namespace kt57
