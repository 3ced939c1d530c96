#pragma once
// The serial devices present on this computer, found through sysfs: the kernel's tty devices
// that have hardware behind them, by their stable /dev/serial/by-id names where udev made
// them, with what the USB adapter says it is.

#include <filesystem>
#include <string>
#include <vector>

namespace kt57 {

struct SerialDeviceInfo {
    std::string path;         // what to open: the by-id link where there is one, else /dev/<name>
    std::string kernelName;   // ttyUSB0, ttyACM0, ttyS0, ...
    std::string description;  // the adapter's manufacturer, product and serial; empty when unknown
};

// Sorted by path. `root` stands for "/" (tests point it at a fake tree); the paths returned
// are as seen from it, always starting with "/dev/".
std::vector<SerialDeviceInfo> listSerialDevices(const std::filesystem::path& root = "/");

} // namespace kt57
