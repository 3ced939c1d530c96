// The device path each COM number stands for, changed from the configuration dialog.

#include "config/SettingsFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

TEST(SettingsComDevicePathTest, ASetPathIsReadBackAndKeepsTheOthers)
{
    test::TempFolder folder;
    SettingsFile settings(folder.path() / "KT57Win.ini");
    ASSERT_TRUE(settings.readAtStartUp());
    // COM2's path is read first, so the check below holds whatever default it has.
    const std::string com2 = settings.comDevicePath(2);

    // The path set is read back by comDevicePath, which reads the settings file on each call.
    ASSERT_TRUE(settings.setComDevicePath(3, "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"));

    EXPECT_EQ(settings.comDevicePath(3), "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0");
    EXPECT_EQ(settings.comDevicePath(2), com2);
}

TEST(SettingsComDevicePathTest, RefusesNumbersOutsideTheListAndLineBreaks)
{
    test::TempFolder folder;
    SettingsFile settings(folder.path() / "KT57Win.ini");
    ASSERT_TRUE(settings.readAtStartUp());
    const std::string com1 = settings.comDevicePath(1);

    // Only COM numbers 1 to 16 can be set, and each refusal leaves the stored path as it was.
    EXPECT_FALSE(settings.setComDevicePath(0, "/dev/ttyS0"));
    EXPECT_FALSE(settings.setComDevicePath(17, "/dev/ttyS0"));
    // A path with line breaks is refused; written out, it would become new lines of the file, here
    // a new section and key.
    EXPECT_FALSE(settings.setComDevicePath(1, "/dev/ttyS0\n[Initialize]\nPORT_TYPE=1"));
    EXPECT_EQ(settings.comDevicePath(1), com1);
}

} // namespace
} // namespace kt57
