// File > Configure: the COM list's focus and Enter rules, and OK taking the port into effect.

#include "support/gui/DialogsWorld.h"

#include "app/ConfigurationDialog.h"
#include "model/ProgramState.h"
#include "model/Strings.h"
#include "sim/SimulatedRadio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kt57 {
namespace {

using test::DialogsWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each helper looks a child up by its object name, so these strings must match the object names
// the configuration dialog gives its widgets.
QComboBox* portList(QWidget& dialog) { return dialog.findChild<QComboBox*>(QStringLiteral("portList")); }
QComboBox* deviceField(QWidget& dialog) { return dialog.findChild<QComboBox*>(QStringLiteral("device")); }
QCheckBox* interfaceBox(QWidget& dialog) { return dialog.findChild<QCheckBox*>(QStringLiteral("interfaceBox")); }
QPushButton* okButton(QWidget& dialog) { return dialog.findChild<QPushButton*>(QStringLiteral("ok")); }
QPushButton* cancelButton(QWidget& dialog) { return dialog.findChild<QPushButton*>(QStringLiteral("cancel")); }

// Each test gets a fresh DialogsWorld and its own simulated radio, whose devicePath() is a device
// that really opens, unlike missingDevice().
class ConfigurationDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // If the simulator cannot start, the test stops here and the error text is printed, so no
        // later check runs against an absent device.
        ASSERT_TRUE(radio.start(error)) << error;
    }

    // Runs the dialog with `script` driving it; true when it closed with OK.
    bool run(std::function<void(QWidget&)> script)
    {
        // The script is registered before the dialog is run, because runConfigurationDialog
        // returns only after the dialog has closed.
        test::whenDialogActive(QStringLiteral("configuration"), std::move(script));
        AppContext app = world.context();
        return runConfigurationDialog(nullptr, app);
    }

    // The name lies inside the world's folder but nothing is created there, so a COM entry mapped
    // to it fails to open.
    std::string missingDevice() const { return (world.folder.path() / "ttyGONE").string(); }

    DialogsWorld world;
    SimulatedRadio radio{SimulatorOptions{}};
};

// COM 12 is mapped to the radio with the interface box clear, so OK must open the program's port
// on that device and show no message.
TEST_F(ConfigurationDialogTest, OpensOnTheCurrentPortAndOkReopensIt)
{
    ASSERT_TRUE(world.settings.setComDevicePath(12, radio.devicePath()));
    g_nComPort = 12;
    g_nPortType = 0;
    QString shownPort, shownDevice;
    // Starts true so that a false read back proves the dialog showed the box cleared.
    bool boxChecked = true;

    const bool ok = run([&](QWidget& dialog) {
        shownPort = portList(dialog)->currentText();
        shownDevice = deviceField(dialog)->currentText();
        boxChecked = interfaceBox(dialog)->isChecked();
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });

    EXPECT_TRUE(ok);
    EXPECT_EQ(shownPort, QStringLiteral("COM 12"));
    EXPECT_EQ(shownDevice, QString::fromStdString(radio.devicePath()));
    EXPECT_FALSE(boxChecked);
    EXPECT_EQ(g_nComPort, 12);
    // Checked with ASSERT before the port is dereferenced on the next lines.
    ASSERT_NE(world.port.port(), nullptr);
    EXPECT_TRUE(world.port.port()->isOpen());
    EXPECT_EQ(world.port.port()->devicePath(), radio.devicePath());
    EXPECT_THAT(world.prompts.shown, IsEmpty());
}

// COM 2 points at a missing device, so accepting it must raise the COM port error while still
// keeping the number 2.
TEST_F(ConfigurationDialogTest, EnterOnTheListIsIgnoredAndOnOkTakesTheChosenEntry)
{
    ASSERT_TRUE(world.settings.setComDevicePath(2, missingDevice()));
    // Starting on COM 1 makes a single Down arrow land on COM 2, because the list runs COM 1, COM
    // 2, and so on.
    g_nComPort = 1;
    g_nPortType = 0;
    bool openAfterEnterOnList = false;

    const bool ok = run([&](QWidget& dialog) {
        QComboBox* list = portList(dialog);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);  // COM 2
        QTest::keyClick(list, Qt::Key_Return);
        // Read straight after Enter on the list: if that Enter had accepted the dialog, it would
        // no longer be visible here.
        openAfterEnterOnList = dialog.isVisible();
        ASSERT_TRUE(test::tabTo(okButton(dialog)));
        QTest::keyClick(okButton(dialog), Qt::Key_Return);
    });

    EXPECT_TRUE(openAfterEnterOnList);
    EXPECT_TRUE(ok);
    EXPECT_EQ(g_nComPort, 2) << "the number is kept although the port would not open";
    ASSERT_THAT(world.prompts.shownIds(), ElementsAre(str::ProblemWithComPort));
    EXPECT_EQ(world.prompts.shown[0].icon, Icon::Error);
}

// The typed text matches no list entry, so COM 1 is taken; COM 1 is mapped to the radio, so
// opening it raises no message.
TEST_F(ConfigurationDialogTest, TextNamingNoEntryMeansCom1)
{
    ASSERT_TRUE(world.settings.setComDevicePath(1, radio.devicePath()));
    // Starting from COM 5 means a result of 1 can only come from the fallback.
    g_nComPort = 5;
    g_nPortType = 0;

    run([](QWidget& dialog) {
        QComboBox* list = portList(dialog);
        list->setFocus();
        // Selecting all first makes the typed text replace the shown entry rather than add to it.
        list->lineEdit()->selectAll();
        QTest::keyClicks(list, QStringLiteral("COM 99"));
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });

    EXPECT_EQ(g_nComPort, 1);
    EXPECT_THAT(world.prompts.shown, IsEmpty());
}

// The entries count from COM 1 at index 0, so activated(2) picks COM 3, the entry already current
// before the typing.
TEST_F(ConfigurationDialogTest, PickingTheShownEntryAgainAfterTypingTakesIt)
{
    ASSERT_TRUE(world.settings.setComDevicePath(3, radio.devicePath()));
    g_nComPort = 3;
    g_nPortType = 0;

    run([](QWidget& dialog) {
        QComboBox* list = portList(dialog);
        list->setFocus();
        list->lineEdit()->selectAll();
        QTest::keyClicks(list, QStringLiteral("COM 9"));
        list->lineEdit()->setText(QStringLiteral("COM 3"));  // the drop-down puts its text back...
        emit list->activated(2);                             // ...and picks the entry that is current
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });

    EXPECT_EQ(g_nComPort, 3);
    EXPECT_THAT(world.prompts.shown, IsEmpty());
}

// Both runs share one world. The first checks the box and must close the port, and the second must
// find it checked, clear it and reopen the port.
TEST_F(ConfigurationDialogTest, InterfaceBoxClosesThePortAndClearingItOpensItAgain)
{
    ASSERT_TRUE(world.settings.setComDevicePath(1, radio.devicePath()));
    g_nComPort = 1;
    g_nPortType = 0;
    // The port is open before the first run, so its closing by OK can be seen.
    ASSERT_TRUE(world.port.create(1));

    run([](QWidget& dialog) {
        QTest::mouseClick(interfaceBox(dialog), Qt::LeftButton);
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    EXPECT_EQ(g_nPortType, 1);
    EXPECT_EQ(world.port.port(), nullptr);

    bool checkedAtOpening = false;
    run([&](QWidget& dialog) {
        checkedAtOpening = interfaceBox(dialog)->isChecked();
        QTest::mouseClick(interfaceBox(dialog), Qt::LeftButton);
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    EXPECT_TRUE(checkedAtOpening);
    EXPECT_EQ(g_nPortType, 0);
    ASSERT_NE(world.port.port(), nullptr);
    EXPECT_TRUE(world.port.port()->isOpen());
    EXPECT_THAT(world.prompts.shown, IsEmpty());
}

// The device field must show the path of whichever entry is selected, and OK must store the typed
// path under COM 3 alone.
TEST_F(ConfigurationDialogTest, DeviceFieldFollowsTheListAndOkSavesWhatWasTyped)
{
    ASSERT_TRUE(world.settings.setComDevicePath(3, radio.devicePath()));
    g_nComPort = 1;
    g_nPortType = 1;
    // Read before the run so the end can show that COM 1's path was not overwritten.
    const std::string com1Before = world.settings.comDevicePath(1);
    QString shownForCom1;

    run([&](QWidget& dialog) {
        QComboBox* list = portList(dialog);
        shownForCom1 = deviceField(dialog)->currentText();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);  // COM 3
        QComboBox* device = deviceField(dialog);
        device->setFocus();
        device->lineEdit()->selectAll();
        QTest::keyClicks(device, QStringLiteral("/dev/ttyUSB7"));
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });

    EXPECT_EQ(shownForCom1, QString::fromStdString(com1Before));
    EXPECT_EQ(g_nComPort, 3);
    EXPECT_EQ(world.settings.comDevicePath(3), "/dev/ttyUSB7");
    EXPECT_EQ(world.settings.comDevicePath(1), com1Before);
}

// The list entry, the device text and the box are all changed before Cancel, so every one of them
// must come back unchanged.
TEST_F(ConfigurationDialogTest, CancelChangesNothing)
{
    // No port is created here, so the null check at the end shows that Cancel opened nothing.
    g_nComPort = 4;
    g_nPortType = 1;
    const std::string com5Before = world.settings.comDevicePath(5);

    const bool ok = run([](QWidget& dialog) {
        QComboBox* list = portList(dialog);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);  // COM 5
        QComboBox* device = deviceField(dialog);
        device->setFocus();
        QTest::keyClicks(device, QStringLiteral("X"));
        QTest::mouseClick(interfaceBox(dialog), Qt::LeftButton);
        QTest::mouseClick(cancelButton(dialog), Qt::LeftButton);
    });

    EXPECT_FALSE(ok);
    EXPECT_EQ(g_nComPort, 4);
    EXPECT_EQ(g_nPortType, 1);
    EXPECT_EQ(world.port.port(), nullptr);
    EXPECT_EQ(world.settings.comDevicePath(5), com5Before);
}

} // namespace
} // namespace kt57
