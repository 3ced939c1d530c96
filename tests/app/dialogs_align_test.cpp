// Alignment > Align against the simulated radio on a pseudo-terminal: the entry read, the
// Alignment dialog with a channel change, a measured item and a slider item, and how the image,
// the radio and the main view stand afterwards.

#include "app/support/FrameWorld.h"

#include "app/AccessGaugeDialog.h"
#include "app/CommandMasks.h"
#include "app/MainFrame.h"
#include "editor/CMSFlexGrid.h"
#include "editor/MainView.h"
#include "model/ProgramState.h"
#include "model/Strings.h"
#include "sim/SimulatedRadio.h"
#include "support/TestImages.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kt57 {
namespace {

using test::kAmHz;
using test::kFmHz;
using ::testing::ElementsAre;

// The Alignment dialog names its buttons "adj<id>" and "ok", and its value labels "value<id>".
QPushButton* button(QWidget& dialog, const QString& name) { return dialog.findChild<QPushButton*>(name); }
QPushButton* adjust(QWidget& dialog, int id) { return button(dialog, QStringLiteral("adj%1").arg(id)); }
QComboBox* channelList(QWidget& dialog) { return dialog.findChild<QComboBox*>(QStringLiteral("channel")); }
QString valueText(QWidget& dialog, int id)
{
    return dialog.findChild<QLabel*>(QStringLiteral("value%1").arg(id))->text();
}

class AlignCommandTest : public ::testing::Test {
protected:
    // A radio with MR channels 2 (AM) and 5 (FM) on COM 1, and the main window in maintenance mode.
    void start(const RadioBehaviour& behaviour = {})
    {
        SimulatorOptions options;
        options.memory = test::imageWithMrChannels({{2, kAmHz}, {5, kFmHz}});
        // Byte 75 starts at 90, so the Esc test can tell the radio's live value apart from the
        // image's.
        options.memory[75] = 90;
        options.radio = behaviour;
        // The simulator's starting memory, against which a plain read is compared later.
        radioMemory = options.memory;
        radio = std::make_unique<SimulatedRadio>(options);
        std::string error;
        ASSERT_TRUE(radio->start(error)) << error;
        // COM 1 is pointed at the simulator's pseudo-terminal and selected through the globals
        // before the frame is made.
        ASSERT_TRUE(world.settings.setComDevicePath(1, radio->devicePath()));
        g_nComPort = 1;
        g_nPortType = 1;
        g_bMaintenanceMode = 1;
        frame = world.makeFrame();
    }

    // Triggering runs the whole command, modal dialogs included, before returning, so every
    // whenDialogActive script has to be registered first.
    void align() { frame->action(cmd::Align)->trigger(); }
    bool waitForRadio(const std::function<bool(const RadioStatus&)>& done)
    {
        return QTest::qWaitFor([&] { return done(radio->status()); }, test::kWaitLimitMs);
    }
    ImageData& document() { return world.document.data(); }
    QString gridText(int row, int column) { return frame->view()->grid()->GetTextMatrix(row, column); }

    test::FrameWorld world;
    MemoryImage radioMemory{};
    std::unique_ptr<SimulatedRadio> radio;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(AlignCommandTest, ATechniciansRoundLeavesTheRadioAndTheImageAgreeing)
{
    start();
    bool transmittedForTheSlider = false;
    QString measured;
    test::whenDialogActive(QStringLiteral("alignment"), [&](QWidget& dialog) {
        // The inner script for the slider dialog is registered inside this one, just before the
        // ADJ click that opens it.
        channelList(dialog)->setCurrentIndex(1);  // MR 5, an FM channel
        QTest::mouseClick(adjust(dialog, 5527), Qt::LeftButton);
        measured = valueText(dialog, 2852);
        test::whenDialogActive(QStringLiteral("alignValue"), [&](QWidget& slider) {
            transmittedForTheSlider = radio->status().alignment.transmitting;
            slider.findChild<QSlider*>(QStringLiteral("slider"))->setValue(150);
            QTest::mouseClick(button(slider, QStringLiteral("ok")), Qt::LeftButton);
        });
        QTest::mouseClick(adjust(dialog, 5529), Qt::LeftButton);
        QTest::mouseClick(button(dialog, QStringLiteral("ok")), Qt::LeftButton);
    });
    align();

    ASSERT_TRUE(waitForRadio([](const RadioStatus& s) { return !s.inAlignment; }));
    const RadioStatus status = radio->status();
    EXPECT_EQ(status.alignment.tunedChannel, 4);
    EXPECT_TRUE(transmittedForTheSlider);
    EXPECT_FALSE(status.alignment.transmitting);
    // The measured value rises with the tuned index, here 4 for MR 5, and lands in byte 72 and the
    // label value2852.
    const int reading = RadioBehaviour{}.liveReadings[3] + 4;
    EXPECT_EQ(measured, QString::number(reading));

    const MemoryImage radioNow = radio->memory();
    EXPECT_EQ(radioNow[72], reading);
    EXPECT_EQ(radioNow[75], 150);
    // After OK, the image's alignment block matches the radio's memory, and the command leaves an
    // undo step named "Alignment".
    EXPECT_EQ(test::alignmentBlock(document().image), test::alignmentBlock(radioNow));
    EXPECT_EQ(g_bDataChanged, 1);
    EXPECT_TRUE(world.prompts.shown.empty());
    EXPECT_EQ(document().table.entries[4].rxHz, kFmHz) << "the radio's channels came with the read";
    EXPECT_EQ(gridText(3, 3), QStringLiteral("121.500")) << "the main view shows them";
    EXPECT_EQ(world.document.history().undoName(), "Alignment");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// With index 4 refused, closing the dialog afterwards still takes the radio out of alignment mode.
TEST_F(AlignCommandTest, ARefusedChannelChangeShowsTheMessageAndError)
{
    RadioBehaviour refusing;
    refusing.refusedTune = 4;
    start(refusing);
    QString shown;
    test::whenDialogActive(QStringLiteral("alignment"), [&](QWidget& dialog) {
        channelList(dialog)->setCurrentIndex(1);
        shown = valueText(dialog, 2854);
        dialog.close();
    });
    align();

    ASSERT_THAT(world.prompts.shownIds(), ElementsAre(str::ChangeChannelError));
    EXPECT_EQ(world.prompts.shown[0].title, "Alignment");
    EXPECT_EQ(shown, QStringLiteral("Error"));
    EXPECT_TRUE(waitForRadio([](const RadioStatus& s) { return !s.inAlignment; }));
}

TEST_F(AlignCommandTest, NothingHappensWithoutAUsableMrChannel)
{
    start();
    // Emptying all 150 channel entries leaves no usable MR channel. The command then never wakes
    // the radio and adds no undo step.
    for (int index = 0; index < 150; ++index)
        document().table.entries[index].empty = 1;
    align();
    EXPECT_EQ(radio->status().wakeRequests, 0);
    EXPECT_FALSE(world.document.history().canUndo());
}

TEST_F(AlignCommandTest, NothingHappensWithTheWeatherGroupShown)
{
    start();
    // With the weather group shown, the command also never reaches the radio.
    document().table.currentGroup = GroupWeather;
    align();
    EXPECT_EQ(radio->status().wakeRequests, 0);
}

TEST_F(AlignCommandTest, TheBookGroupShownStillListsTheMrChannels)
{
    start();
    // With the book group shown, the list still holds MR 2 and MR 5.
    document().table.setGroup(GroupBook, document().system);
    QStringList listed;
    test::whenDialogActive(QStringLiteral("alignment"), [&](QWidget& dialog) {
        for (int i = 0; i < channelList(dialog)->count(); ++i)
            listed << channelList(dialog)->itemText(i);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    align();
    EXPECT_EQ(listed, QStringList({QStringLiteral(" 2"), QStringLiteral(" 5")}));
}

TEST_F(AlignCommandTest, EscStoresNothingButTakesTheRadioOutOfAlignmentMode)
{
    start();
    test::whenDialogActive(QStringLiteral("alignment"), [&](QWidget& dialog) {
        // The slider's OK sets 40 in the radio live; the Escape afterwards keeps the image at the
        // 90 that was read.
        test::whenDialogActive(QStringLiteral("alignValue"), [&](QWidget& slider) {
            slider.findChild<QSlider*>(QStringLiteral("slider"))->setValue(40);
            QTest::mouseClick(button(slider, QStringLiteral("ok")), Qt::LeftButton);
        });
        QTest::mouseClick(adjust(dialog, 5529), Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    align();

    EXPECT_TRUE(waitForRadio([](const RadioStatus& s) { return !s.inAlignment && !s.alignment.transmitting; }));
    EXPECT_EQ(radio->memory()[75], 40) << "the radio took the value live";
    EXPECT_EQ(document().image[75], 90) << "the image keeps what was read";
    EXPECT_EQ(g_bDataChanged, 0);
}

TEST_F(AlignCommandTest, AReadWithoutAlignmentModeStillReachesTheMainView)
{
    RadioBehaviour noAlignment;
    // The radio refuses alignment mode, so the entry read completes without a dialog following it.
    noAlignment.alignmentMode = false;
    start(noAlignment);
    // The gauge is cancelled only once its notice has text and its progress has reached 32; until
    // then the lambda returns false.
    test::pollUntil([] {
        auto* gauge = test::findTopLevel<CAccessGaugeDlg>();
        if (!gauge || gauge->findChild<QLabel*>(QStringLiteral("notice"))->text().isEmpty() ||
            gauge->findChild<QProgressBar*>(QStringLiteral("progress"))->value() < 32)
            return false;
        QTest::mouseClick(gauge->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
        return true;
    });
    align();

    EXPECT_EQ(test::findTopLevel<QDialog>(), nullptr) << "no Alignment dialog";
    // The image still takes what was read, decoded into the views, and the command still leaves
    // its "Alignment" undo step.
    EXPECT_EQ(document().image, radioMemory);
    EXPECT_EQ(document().table.entries[1].rxHz, kAmHz) << "the views were decoded from what was read";
    EXPECT_EQ(gridText(3, 3), QStringLiteral("121.500")) << "and the main view redrawn";
    EXPECT_EQ(world.document.history().undoName(), "Alignment");
}

} // namespace
} // namespace kt57
