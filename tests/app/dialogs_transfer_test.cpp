// Upload and Download through the real progress dialog against the simulated radio on a
// pseudo-terminal.

#include "support/gui/DialogsWorld.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestImages.h"

#include "app/AccessGaugeDialog.h"
#include "app/TransferDialog.h"
#include "model/ProgramState.h"
#include "model/Strings.h"
#include "sim/SimulatedRadio.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace kt57 {
namespace {

using test::DialogsWorld;
using ::testing::ElementsAre;

// What the progress dialog showed when a message appeared over it.
struct GaugeView {
    // The numeric fields start at -1, so a view taken while no gauge existed stands out from real
    // readings.
    QString title;
    QString notice;
    int maximum = -1;
    int value = -1;
    bool onUiThread = false;
};

GaugeView viewGauge()
{
    GaugeView view;
    // Recorded because messages must be shown from the UI thread even when the worker raises them.
    view.onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    // With no gauge open, the view keeps its defaults.
    if (auto* gauge = test::findTopLevel<CAccessGaugeDlg>()) {
        view.title = gauge->windowTitle();
        view.notice = gauge->findChild<QLabel*>(QStringLiteral("notice"))->text();
        const auto* bar = gauge->findChild<QProgressBar*>(QStringLiteral("progress"));
        view.maximum = bar->maximum();
        view.value = bar->value();
    }
    return view;
}

class TransferDialogTest : public ::testing::Test {
protected:
    // Starts the simulated radio with `memory` and maps COM 1 to it.
    void startRadio(const MemoryImage& memory, WakeMode wake = WakeMode::Answer)
    {
        SimulatorOptions options;
        options.memory = memory;
        // Answer is the default, while Off keeps the radio silent so the gauge waits for it.
        options.radio.wakeMode = wake;
        radio = std::make_unique<SimulatedRadio>(options);
        std::string error;
        ASSERT_TRUE(radio->start(error)) << error;
        ASSERT_TRUE(world.settings.setComDevicePath(1, radio->devicePath()));
        g_nComPort = 1;
    }

    // Runs the command, noting the dialog as it stood when each message appeared.
    void run(TransferKind kind)
    {
        // One view is pushed per message, so views.size() equals the number of messages shown.
        world.prompts.onShow = [this](const Message&) { views.push_back(viewGauge()); };
        AppContext app = world.context();
        runTransferCommand(nullptr, kind, app);
    }

    DialogsWorld world;
    std::unique_ptr<SimulatedRadio> radio;
    std::vector<GaugeView> views;
};

TEST_F(TransferDialogTest, UploadOverItsOwnPortFillsTheDocumentAndDropsTheFileName)
{
    const MemoryImage radioMemory = test::patternImage(5);
    startRadio(radioMemory);
    g_nPortType = 1;
    g_szCurrentFile = "/somewhere/old.K57";

    run(TransferKind::Upload);

    ASSERT_THAT(world.prompts.shownIds(), ElementsAre(str::UploadCompleted));
    EXPECT_EQ(world.prompts.shown[0].icon, Icon::Information);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_TRUE(views[0].onUiThread);
    EXPECT_EQ(views[0].title, QStringLiteral("Upload Function"));
    EXPECT_EQ(views[0].maximum, 32);
    // A value equal to the maximum shows the bar was full when the completion message appeared.
    EXPECT_EQ(views[0].value, 32);
    EXPECT_EQ(world.document.data().image, radioMemory);
    EXPECT_EQ(g_szCurrentFile, kNoFile);
    EXPECT_EQ(world.document.title(), kNoFile);
    EXPECT_EQ(test::findTopLevel<CAccessGaugeDlg>(), nullptr);
}

TEST_F(TransferDialogTest, UploadOverUnsavedEditsAnsweredNoKeepsTheImage)
{
    startRadio(test::patternImage(9));
    g_nPortType = 1;
    g_bDataChanged = 1;
    const MemoryImage before = world.document.data().image;
    // The one queued answer is taken by the overwrite question.
    world.prompts.answers = {Answer::No};

    run(TransferKind::Upload);

    ASSERT_THAT(world.prompts.shownIds(), ElementsAre(str::OverwriteOriginalData));
    ASSERT_EQ(views.size(), 1u);
    EXPECT_TRUE(views[0].onUiThread) << "the worker asks through the UI thread";
    EXPECT_EQ(world.prompts.shown[0].icon, Icon::Question);
    EXPECT_EQ(world.prompts.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(world.document.data().image, before);
    EXPECT_EQ(g_szCurrentFile, kNoFile);
}

// The program's own port is used with port type 0. The radio's memory is backed up under
// XDG_DATA_HOME before being written, and the port stays open afterwards.
TEST_F(TransferDialogTest, DownloadOverTheProgramPortBacksUpAndWritesTheRadio)
{
    test::TempFolder dataHome;
    // Points XDG_DATA_HOME at a temporary folder so the backup can be found and does not leak
    // between tests.
    test::ScopedEnvironment xdgDataHome("XDG_DATA_HOME", dataHome.path().string());
    // A radio holding other channels, with the document's hardware configuration.
    MemoryImage radioMemory = test::patternImage(4);
    // Keeps the pattern's bits outside 0x06 and takes the 0x06 bits from the document. For
    // example, pattern 0xFF with document 0x00 gives 0xF9.
    radioMemory[7] = static_cast<std::uint8_t>((radioMemory[7] & ~0x06) | (world.document.data().image[7] & 0x06));
    startRadio(radioMemory);
    g_nPortType = 0;
    // The program port is opened on COM 1 before the command, which must use it rather than open
    // its own.
    ASSERT_TRUE(world.port.create(1));
    const std::string fileBefore = g_szCurrentFile;

    run(TransferKind::Download);

    ASSERT_THAT(world.prompts.shownIds(), ElementsAre(str::DownloadCompleted));
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].title, QStringLiteral("Download Function"));
    EXPECT_EQ(views[0].maximum, 64);
    EXPECT_EQ(views[0].value, 64);
    const MemoryImage written = radio->memory();
    const MemoryImage& document = world.document.data().image;
    EXPECT_TRUE(std::equal(document.begin() + 124, document.begin() + 3792, written.begin() + 124))
        << "the channels and settings reach the radio";
    EXPECT_EQ(g_szCurrentFile, fileBefore);
    EXPECT_TRUE(world.port.port()->isOpen()) << "the program's port stays open with port type 0";

    const std::filesystem::path backups = dataHome / "kt57win" / "backups";
    const std::vector<std::string> saved = test::folderContents(backups);
    ASSERT_EQ(saved.size(), 1u);
    const test::Bytes backup = test::readBytes(backups / saved[0]);
    // The backup must be the full image plus the trailer in size, and it must begin with the
    // radio's memory as it stood before the write.
    EXPECT_TRUE(backup.size() == kImageSize + kTrailerSize &&
                std::equal(radioMemory.begin(), radioMemory.end(), backup.begin()))
        << "the backup holds the radio's memory from before the write";
    // The completion text must end with the backup's full path.
    EXPECT_THAT(world.prompts.shown[0].text, ::testing::EndsWith((backups / saved[0]).string()));
}

// No radio is started and COM 1 points at a missing device, so only the error message may appear
// and the image must stay as it was.
TEST_F(TransferDialogTest, PortThatWillNotOpenClosesTheDialogWithTheMessage)
{
    ASSERT_TRUE(world.settings.setComDevicePath(1, (world.folder.path() / "no-such-tty").string()));
    g_nPortType = 1;
    const MemoryImage before = world.document.data().image;

    run(TransferKind::Download);

    ASSERT_THAT(world.prompts.shownIds(), ElementsAre(str::ProblemWithComPort));
    EXPECT_EQ(world.prompts.shown[0].icon, Icon::Error);
    EXPECT_EQ(world.document.data().image, before);
}

// The silent radio never answers, so the poller waits for the upload gauge to show its notice,
// records it and presses Cancel. No message may follow, and the image and file name are kept.
TEST_F(TransferDialogTest, CancelWhileTheRadioStaysSilentLeavesTheImageUntouched)
{
    startRadio(test::patternImage(3), WakeMode::Off);
    g_nPortType = 1;
    g_szCurrentFile = "/somewhere/kept.K57";
    const MemoryImage before = world.document.data().image;

    GaugeView seen;
    // Registered before run() because runTransferCommand returns only once the command has ended.
    test::pollUntil([&seen] {
        auto* gauge = test::findTopLevel<CAccessGaugeDlg>();
        if (!gauge || gauge->windowTitle() != QStringLiteral("Upload Function") ||
            gauge->findChild<QLabel*>(QStringLiteral("notice"))->text().isEmpty())
            return false;
        seen = viewGauge();
        QTest::mouseClick(gauge->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
        return true;
    });
    run(TransferKind::Upload);

    EXPECT_EQ(seen.notice, QStringLiteral("Switch radio OFF, back ON to start this process."));
    EXPECT_EQ(seen.maximum, 32);
    EXPECT_EQ(seen.value, 0);
    EXPECT_TRUE(world.prompts.shown.empty());
    EXPECT_EQ(world.document.data().image, before);
    EXPECT_EQ(g_szCurrentFile, "/somewhere/kept.K57");
}

// The gauge is closed with done() instead of its Cancel button, and the command must still end
// with no message and an untouched image.
TEST_F(TransferDialogTest, DialogClosedFromOutsideStillStopsTheWorkerFirst)
{
    startRadio(test::patternImage(3), WakeMode::Off);
    g_nPortType = 1;
    const MemoryImage before = world.document.data().image;

    test::pollUntil([] {
        auto* gauge = test::findTopLevel<CAccessGaugeDlg>();
        if (!gauge || gauge->windowTitle() != QStringLiteral("Upload Function"))
            return false;
        gauge->done(QDialog::Accepted);
        return true;
    });
    run(TransferKind::Upload);

    EXPECT_TRUE(world.prompts.shown.empty());
    EXPECT_EQ(world.document.data().image, before);
}

} // namespace
} // namespace kt57
