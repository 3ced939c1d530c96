// The serial devices present, found in a fake sysfs and /dev tree laid out as the kernel and
// udev lay out the real ones.

#include "link/SerialDeviceList.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::writeText;

class SerialDeviceListTest : public ::testing::Test {
protected:
    // /sys/class/tty/<name> -> a device folder; `device` links it to the hardware at `hardware`.
    fs::path addTty(const std::string& name, const std::string& hardware)
    {
        // Builds the kernel's layout: the tty folder under its hardware, a relative link from
        // /sys/class/tty, and a device link from the tty folder back up to the hardware folder.
        const fs::path deviceFolder = root() / "sys/devices" / hardware;
        const fs::path ttyFolder = deviceFolder / "tty" / name;
        fs::create_directories(ttyFolder);
        fs::create_directories(root() / "sys/class/tty");
        fs::create_symlink(fs::relative(ttyFolder, root() / "sys/class/tty"), root() / "sys/class/tty" / name);
        fs::create_directory_symlink(fs::relative(deviceFolder, ttyFolder), ttyFolder / "device");
        return ttyFolder;
    }
    void addVirtualTty(const std::string& name)
    {
        // Virtual ttys get no device link, unlike addTty, and the list must leave them out.
        fs::create_directories(root() / "sys/devices/virtual/tty" / name);
        fs::create_directories(root() / "sys/class/tty");
        fs::create_symlink(fs::path("../../devices/virtual/tty") / name, root() / "sys/class/tty" / name);
    }
    void addUsbAttributes(const std::string& usbDevice, const std::string& manufacturer,
                          const std::string& product, const std::string& serial)
    {
        const fs::path folder = root() / "sys/devices" / usbDevice;
        fs::create_directories(folder);
        // Every fake adapter reports vendor 0403 and product 6001. Empty strings leave out the
        // manufacturer, product or serial file, as for an adapter that names nothing.
        writeText(folder / "idVendor", "0403\n");
        writeText(folder / "idProduct", "6001\n");
        if (!manufacturer.empty())
            writeText(folder / "manufacturer", manufacturer + "\n");
        if (!product.empty())
            writeText(folder / "product", product + "\n");
        if (!serial.empty())
            writeText(folder / "serial", serial + "\n");
    }
    void addStableName(const std::string& link, const std::string& name)
    {
        fs::create_directories(root() / "dev/serial/by-id");
        // The target ../../ttyUSB0 resolves from /dev/serial/by-id to /dev/ttyUSB0.
        fs::create_symlink(fs::path("../..") / name, root() / "dev/serial/by-id" / link);
    }
    const fs::path& root() const { return folder.path(); }

    TempFolder folder;
};

TEST_F(SerialDeviceListTest, UsbAdaptersByStableNameAndPlainPortsByKernelName)
{
    // ttyUSB0's USB attributes sit two folders above its device link target and ttyACM0's one
    // folder above, so the lookup has to climb rather than read one fixed depth.
    addUsbAttributes("usb1/1-1", "FTDI", "FT232R USB UART", "A10K1234");
    addTty("ttyUSB0", "usb1/1-1/1-1:1.0/ttyUSB0");
    addStableName("usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0", "ttyUSB0");
    addUsbAttributes("usb1/1-2", "", "", "");
    addTty("ttyACM0", "usb1/1-2/1-2:1.0");
    const fs::path serial0 = addTty("ttyS0", "platform/serial8250/00:00");
    writeText(serial0 / "type", "4\n");
    addVirtualTty("tty1");
    addVirtualTty("ptmx");

    // A by-id name that links to the node is preferred as the path. The description is
    // manufacturer and product with the serial in parentheses, or vendor:product when the adapter
    // names nothing. A non-USB port gets an empty description, and virtual ttys are dropped.
    const std::vector<SerialDeviceInfo> devices = listSerialDevices(root());

    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[0].path, "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");
    EXPECT_EQ(devices[0].kernelName, "ttyUSB0");
    EXPECT_EQ(devices[0].description, "FTDI FT232R USB UART (A10K1234)");
    EXPECT_EQ(devices[1].path, "/dev/ttyACM0");
    EXPECT_EQ(devices[1].description, "USB 0403:6001") << "an adapter that names nothing";
    EXPECT_EQ(devices[2].path, "/dev/ttyS0");
    EXPECT_EQ(devices[2].description, "");
}

TEST_F(SerialDeviceListTest, ConsolesAndEmptyPortSlotsAreLeftOut)
{
    // console Y marks the console and type 0 the empty slot, so only ttyS2, type 4 and not a
    // console, is kept.
    const fs::path console = addTty("ttyS0", "platform/serial8250/00:00");
    writeText(console / "type", "4\n");
    writeText(console / "console", "Y\n");
    const fs::path emptySlot = addTty("ttyS1", "platform/serial8250/00:01");
    writeText(emptySlot / "type", "0\n");
    writeText(emptySlot / "console", "N\n");
    const fs::path real = addTty("ttyS2", "platform/serial8250/00:02");
    writeText(real / "type", "4\n");
    writeText(real / "console", "N\n");

    const std::vector<SerialDeviceInfo> devices = listSerialDevices(root());

    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].path, "/dev/ttyS2");
}

TEST_F(SerialDeviceListTest, NoSysfsMeansNoDevices)
{
    // A root without sys/class/tty gives an empty list rather than an error.
    EXPECT_TRUE(listSerialDevices(root() / "nowhere").empty());
}

} // namespace
} // namespace kt57
