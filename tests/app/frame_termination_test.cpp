// SIGTERM, SIGINT and SIGHUP close the program as File Exit does, asking nothing, even while a
// message box is open.

#include "app/support/FrameWorld.h"

#include "app/CommandMasks.h"
#include "app/KT57App.h"
#include "app/MainFrame.h"
#include "app/TerminationSignals.h"
#include "model/ProgramState.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>

namespace kt57 {
namespace {

TEST(FrameTerminationSignals, EachSignalArrivesOnTheEventLoop)
{
    TerminationSignals termination;
    std::vector<int> received;
    QObject::connect(&termination, &TerminationSignals::terminationRequested,
                     [&received](int number) { received.push_back(number); });
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        std::raise(number);
    EXPECT_TRUE(QTest::qWaitFor([&received] { return received.size() == 3; }, test::kWaitLimitMs));
    EXPECT_EQ(received, std::vector<int>({SIGTERM, SIGINT, SIGHUP}));
}

TEST(FrameTerminationSignals, PutsThePreviousHandlersBack)
{
    const auto previous = std::signal(SIGHUP, SIG_IGN);
    { TerminationSignals termination; }
    EXPECT_EQ(std::signal(SIGHUP, previous), SIG_IGN);
}

TEST(FrameTermination, ClosesWithoutQuestionsWhileTheSaveQuestionIsOpen)
{
    test::FrameWorld world("[Initialize]\nPORT_TYPE=1\nCOM_PORT=3\n");
    CKT57App::Options options;
    options.settingsPath = world.settings.path();
    options.programDirectory = world.programDirectory;
    options.instanceName = QStringLiteral("kt57win-test-") + QUuid::createUuid().toString(QUuid::Id128);
    options.askPassword = [](const std::string&) { return false; };
    CKT57App app(std::move(options));  // its own message boxes
    ASSERT_EQ(app.InitInstance({}), CKT57App::StartResult::Running);
    CMainFrame* frame = app.mainFrame();
    g_bDataChanged = 1;
    g_nComPort = 5;

    bool questionSeen = false;
    QTimer watcher;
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
    failSafe.start(20000);
    frame->action(cmd::AppExit)->trigger();  // the save-changes question stays open until then

    EXPECT_TRUE(questionSeen);
    EXPECT_TRUE(QTest::qWaitFor([frame] { return !frame->isVisible(); }, test::kWaitLimitMs));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(g_bDataChanged, 1);  // nothing saved, nothing asked after the signal
    app.ExitInstance();
    EXPECT_EQ(world.setting("Initialize", "COM_PORT"), "5");
}

} // namespace
} // namespace kt57
