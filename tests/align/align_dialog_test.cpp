// The Alignment dialog against the simulated radio in alignment mode: the channel list and its
// tuning, the items' live commands, and the three ways out.

#include "align/AlignDialog.h"

#include "align/support/AlignRadio.h"
#include "model/ProgramState.h"
#include "model/Strings.h"
#include "support/TestImages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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

// A missing label gives "<no name>" rather than a crash, so a renamed label fails the comparison
// with a readable value.
QString labelText(QWidget& dialog, const QString& name)
{
    const auto* label = dialog.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<no %1>").arg(name);
}
// The dialog names its widgets by item id: "value<id>" for a value label, "adj<id>" for an ADJ
// button, "edit<id>" for a typed value. The finders return null when no such widget exists.
QString valueText(QWidget& dialog, int id) { return labelText(dialog, QStringLiteral("value%1").arg(id)); }
QPushButton* adjust(QWidget& dialog, int id) { return dialog.findChild<QPushButton*>(QStringLiteral("adj%1").arg(id)); }
QLineEdit* typed(QWidget& dialog, int id) { return dialog.findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id)); }
QComboBox* channelList(QWidget& dialog) { return dialog.findChild<QComboBox*>(QStringLiteral("channel")); }

// Resets the global program state on both ends, so flags such as g_bDataChanged start at 0 in each
// test and leak into no other test.
class AlignDialogTest : public ::testing::Test {
protected:
    AlignDialogTest() { resetProgramState(); }
    ~AlignDialogTest() override { resetProgramState(); }

    // Enters alignment mode on a radio with MR channels 2 (AM) and 5 (FM) and opens the dialog.
    void open(const RadioBehaviour& behaviour = {})
    {
        // The radio's tuned channel is a zero-based index, so MR 2 is index 1 and MR 5 is index 4,
        // as the tests expect.
        MemoryImage memory = test::imageWithMrChannels({{2, kAmHz}, {5, kFmHz}});
        memory[70] = 30;   // item 0, word 35 first byte
        // Each item takes one nibble: the low nibble 2 belongs to item 12 (edit5571 shows "2"),
        // the high nibble 4 to item 13 (edit5572 shows "4").
        memory[74] = 0x42; // items 12 and 13
        memory[75] = 90;   // item 4, word 37 second byte
        radio = std::make_unique<test::AlignRadio>(memory, behaviour);
        ASSERT_TRUE(radio->enterAlignment());
        // Copied right after the entry read, so it holds the image before the dialog stores
        // anything.
        before = radio->data.image;
        // The dialog works on the image read into radio->data and sends over radio->link. prompts
        // records each message instead of showing it.
        dialog = std::make_unique<CAlignDlg>(nullptr, radio->data, radio->link, prompts);
        dialog->show();
        // Waits until the dialog is the active window, so the clicks and keys that follow reach
        // it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    RadioStatus status() const { return radio->radio.status(); }

    test::RecordingPrompts prompts;
    std::unique_ptr<test::AlignRadio> radio;
    MemoryImage before{};
    std::unique_ptr<CAlignDlg> dialog;
};

// The first listed channel, MR 2, is AM: FM-only rows and the FM step are off, and the VOR rows
// are hidden altogether.
TEST_F(AlignDialogTest, OpensTunedToTheFirstUsableChannelWithItsValues)
{
    open();
    EXPECT_EQ(status().alignment.tunedChannel, 1);
    QComboBox* list = channelList(*dialog);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QStringLiteral(" 2"));
    EXPECT_EQ(list->itemText(1), QStringLiteral(" 5"));
    EXPECT_EQ(labelText(*dialog, QStringLiteral("band")), QStringLiteral("AM"));
    EXPECT_EQ(labelText(*dialog, QStringLiteral("rxFrequency")), QStringLiteral("121.500"));
    EXPECT_EQ(labelText(*dialog, QStringLiteral("fmStep")), QStringLiteral("---"));
    EXPECT_EQ(valueText(*dialog, 2850), QStringLiteral("30"));
    EXPECT_EQ(valueText(*dialog, 2854), QStringLiteral("90"));
    EXPECT_EQ(typed(*dialog, 5571)->text(), QStringLiteral("2"));
    EXPECT_EQ(typed(*dialog, 5572)->text(), QStringLiteral("4"));
    EXPECT_TRUE(adjust(*dialog, 5525)->isEnabled()) << "AM rows on an AM channel";
    EXPECT_FALSE(adjust(*dialog, 5527)->isEnabled());
    EXPECT_FALSE(typed(*dialog, 5572)->isEnabled());
    EXPECT_FALSE(adjust(*dialog, 5532)->isVisible()) << "the VOR items are hidden";
    EXPECT_TRUE(prompts.shown.empty());
}

// Changing the current index tunes the radio before setCurrentIndex returns, which is why the
// status is read right away.
TEST_F(AlignDialogTest, PickingAnFmChannelTunesTheRadioAndSwapsTheRows)
{
    open();
    channelList(*dialog)->setCurrentIndex(1);
    EXPECT_EQ(status().alignment.tunedChannel, 4);
    EXPECT_EQ(labelText(*dialog, QStringLiteral("band")), QStringLiteral("FM"));
    EXPECT_EQ(labelText(*dialog, QStringLiteral("fmStep")), QStringLiteral("25k"));
    EXPECT_FALSE(adjust(*dialog, 5525)->isEnabled());
    EXPECT_TRUE(adjust(*dialog, 5527)->isEnabled());
    EXPECT_TRUE(typed(*dialog, 5572)->isEnabled());
    EXPECT_FALSE(labelText(*dialog, QStringLiteral("waiting")).isEmpty());
    // The waiting label carries text but stays hidden once the tune has finished.
    EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("waiting"))->isVisible());
}

// refusedTune = 4 makes the simulator refuse index 4, MR 5, so the second entry in the list fails.
TEST_F(AlignDialogTest, ARefusedChannelShowsTheMessageAndErrorUntilAnotherChangeSucceeds)
{
    RadioBehaviour refusing;
    refusing.refusedTune = 4;
    open(refusing);

    channelList(*dialog)->setCurrentIndex(1);

    ASSERT_THAT(prompts.shownIds(), ElementsAre(str::ChangeChannelError));
    EXPECT_EQ(prompts.shown[0].text, "Change Channel Error.\n");
    EXPECT_EQ(prompts.shown[0].title, "Alignment");
    EXPECT_EQ(prompts.shown[0].icon, Icon::Error);
    for (const QString& name : {QStringLiteral("band"), QStringLiteral("rxFrequency"), QStringLiteral("value2850"),
                                QStringLiteral("value2861")})
        EXPECT_EQ(labelText(*dialog, name), QStringLiteral("Error")) << name.toStdString();
    EXPECT_EQ(typed(*dialog, 5571)->text(), QStringLiteral("Error"));

    // Counted before the click, so an unchanged count proves the ADJ button sent no command while
    // the tune had failed.
    const int wordsBefore = status().alignment.wordsWritten;
    QTest::mouseClick(adjust(*dialog, 5525), Qt::LeftButton);
    EXPECT_EQ(status().alignment.wordsWritten, wordsBefore) << "no command while the radio is unavailable";

    // Going back to a channel the radio accepts brings the real values back in place of "Error".
    channelList(*dialog)->setCurrentIndex(0);
    EXPECT_EQ(status().alignment.tunedChannel, 1);
    EXPECT_EQ(valueText(*dialog, 2850), QStringLiteral("30"));
}

// ADJ 5525 is a measure item; it takes the radio's reading for item 0, whose byte is 70.
TEST_F(AlignDialogTest, MeasureStoresTheRadiosLiveReading)
{
    open();
    QTest::mouseClick(adjust(*dialog, 5525), Qt::LeftButton);

    // The simulated radio's squelch reading rises with the tuned channel (index 1 here).
    const int reading = RadioBehaviour{}.liveReadings[3] + 1;
    EXPECT_EQ(valueText(*dialog, 2850), QString::number(reading));
    // The radio's memory holds the reading at once, without waiting for the dialog's OK.
    EXPECT_EQ(radio->radio.memory()[70], reading);
    EXPECT_EQ(before[70], 30) << "the image takes it only when the values are stored";
}

// Worked example: "20" is clamped to 15, the largest nibble, so byte 74 goes from 0x42 to 0x4F.
// Typing "3" then turns it into 0x43.
TEST_F(AlignDialogTest, ATypedValueIsWrittenOnEnterWithinItsRange)
{
    open();
    QLineEdit* edit = typed(*dialog, 5571);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("20"));
    QTest::keyClick(edit, Qt::Key_Return);

    // Enter in a value edit confirms the value but does not close the dialog.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("15"));
    EXPECT_EQ(radio->radio.memory()[74], 0x4F) << "only the low nibble of word 37's first byte";

    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("3"));
    channelList(*dialog)->setFocus();
    EXPECT_EQ(radio->radio.memory()[74], 0x43) << "leaving a changed edit confirms it too";
}

// ADJ 5529 is item 4, byte 75, label value2854. Its slider dialog keeps the radio transmitting
// while open, sends each level live under key '2', and stops transmitting after OK.
TEST_F(AlignDialogTest, ASliderItemTransmitsWhileTheSliderIsOpenAndCommitsOnOk)
{
    open();
    bool transmittingMeanwhile = false;
    int liveLevel = -1;
    // The script has to be registered before the click, because the click runs the modal slider
    // dialog and returns only once it closes.
    test::whenDialogActive(QStringLiteral("alignValue"), [&](QWidget& slider) {
        transmittingMeanwhile = status().alignment.transmitting;
        slider.findChild<QSlider*>(QStringLiteral("slider"))->setValue(200);
        // at() throws if no level was sent under '2', which fails the test.
        liveLevel = status().alignment.liveLevels.at('2');
        QTest::mouseClick(slider.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
    QTest::mouseClick(adjust(*dialog, 5529), Qt::LeftButton);

    EXPECT_TRUE(transmittingMeanwhile);
    EXPECT_EQ(liveLevel, 200);
    EXPECT_FALSE(status().alignment.transmitting);
    EXPECT_EQ(valueText(*dialog, 2854), QStringLiteral("200"));
    EXPECT_EQ(radio->radio.memory()[75], 200);
    // Focus goes back to the ADJ button that opened the slider.
    EXPECT_EQ(dialog->focusWidget(), adjust(*dialog, 5529));
}

// ADJ 5531 is byte 77, live key '7', label value2856. Cancelling sends the stored level back to
// the radio.
TEST_F(AlignDialogTest, CancellingTheReferenceTuneSliderPutsTheStoredLevelBack)
{
    open();
    const int stored = before[77];
    test::whenDialogActive(QStringLiteral("alignValue"), [&](QWidget& slider) {
        // Adding 50 modulo 256 gives a level different from the stored one that stays within
        // 0..255.
        slider.findChild<QSlider*>(QStringLiteral("slider"))->setValue((stored + 50) % 256);
        QTest::mouseClick(slider.findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    });
    QTest::mouseClick(adjust(*dialog, 5531), Qt::LeftButton);

    EXPECT_EQ(status().alignment.liveLevels.at('7'), stored);
    EXPECT_FALSE(status().alignment.transmitting);
    EXPECT_EQ(valueText(*dialog, 2856), QString::number(stored));
    EXPECT_EQ(radio->radio.memory()[77], stored);
}

TEST_F(AlignDialogTest, EnterNeverClosesTheDialog)
{
    open();
    // The casts give the initialiser list one element type across the button and the edit.
    for (QWidget* target : {static_cast<QWidget*>(dialog->findChild<QPushButton*>(QStringLiteral("ok"))),
                            static_cast<QWidget*>(adjust(*dialog, 5529)),
                            static_cast<QWidget*>(typed(*dialog, 5571))}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()) << target->objectName().toStdString();
    }
    EXPECT_TRUE(status().inAlignment);
    // Enter on an ADJ button neither closes the dialog nor starts the item's transmission.
    EXPECT_FALSE(status().alignment.transmitting) << "Enter on an ADJ button does not start it";
}

TEST_F(AlignDialogTest, TheCloseBoxStoresTheValuesAndLeavesAlignmentModeAsOkDoes)
{
    open();
    QTest::mouseClick(adjust(*dialog, 5525), Qt::LeftButton);

    // The close box counts as Accepted: the values go into the image and the radio leaves
    // alignment mode.
    dialog->close();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The radio leaves alignment mode on its own side after the dialog closes, hence the polling.
    EXPECT_TRUE(radio->waitFor([](const RadioStatus& s) { return !s.inAlignment; }));
    EXPECT_EQ(test::alignmentBlock(radio->data.image), test::alignmentBlock(radio->radio.memory()));
    // Opening the dialog tunes a channel, which is already enough to set g_bDataChanged.
    EXPECT_EQ(g_bDataChanged, 1) << "the channel chosen at the start marks the dialog changed";
}

TEST_F(AlignDialogTest, EscStoresNothingButTheRadioStillLeavesAlignmentMode)
{
    open();
    QTest::mouseClick(adjust(*dialog, 5525), Qt::LeftButton);
    // Makes sure the radio's memory really changed, so the check on the image below means
    // something.
    ASSERT_NE(radio->radio.memory()[70], before[70]);

    QTest::keyClick(dialog.get(), Qt::Key_Escape);

    // Escape rejects the dialog: the image keeps what was read, yet the radio is still taken out
    // of alignment mode and stops transmitting.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(radio->waitFor([](const RadioStatus& s) { return !s.inAlignment && !s.alignment.transmitting; }));
    EXPECT_EQ(radio->data.image, before);
    EXPECT_EQ(g_bDataChanged, 0);
}

} // namespace
} // namespace kt57
