/*
 * Builds the list of usable serial devices by walking sysfs under a given root. Each tty entry
 * that has a device link and is neither a console nor an empty 8250 slot becomes one entry. Its
 * path prefers the by-id symlink that stableNames() maps to it, and its description comes from the
 * nearest USB device above it in sysfs. The result is sorted by path.
 */
#include "SerialDeviceList.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

namespace kt57 {
namespace {

namespace fs = std::filesystem;

// The first line of a sysfs attribute, empty when there is none.
std::string attribute(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    // Trailing spaces and carriage returns are dropped so that comparisons such as == "Y" match.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// A serial console, or an 8250 port slot with no UART behind it (type 0).
bool isUnusable(const fs::path& ttyFolder)
{
    std::error_code error;
    if (attribute(ttyFolder / "console") == "Y")
        return true;
    return fs::exists(ttyFolder / "type", error) && attribute(ttyFolder / "type") == "0";
}

// The USB device above `device`, described by its own attributes.
std::string describeUsbDevice(const fs::path& root, const fs::path& device)
{
    std::error_code error;
    // Climbs from the resolved device folder towards the root and takes the first folder that has
    // idVendor as the USB device; a path that will not resolve gives an empty description.
    for (fs::path folder = fs::canonical(device, error); !error && !folder.empty();
         folder = folder.parent_path()) {
        if (fs::exists(folder / "idVendor", error)) {
            std::string description = attribute(folder / "manufacturer");
            const std::string product = attribute(folder / "product");
            if (!product.empty())
                description += (description.empty() ? "" : " ") + product;
            // Example: with neither manufacturer nor product, this gives "USB " followed by
            // idVendor:idProduct, and a serial is then added in parentheses.
            if (description.empty())
                description = "USB " + attribute(folder / "idVendor") + ":" + attribute(folder / "idProduct");
            const std::string serial = attribute(folder / "serial");
            if (!serial.empty())
                description += " (" + serial + ")";
            return description;
        }
        // Stops at the given root or the filesystem root, so a port with no USB ancestor gets an
        // empty description.
        if (folder == root || folder == folder.root_path())
            break;
    }
    return {};
}

// Kernel name -> stable name under /dev/serial/by-id.
std::map<std::string, std::string> stableNames(const fs::path& root)
{
    std::map<std::string, std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(root / "dev/serial/by-id", error), end; !error && it != end;
         it.increment(error)) {
        std::error_code linkError;
        const fs::path target = fs::read_symlink(it->path(), linkError);
        // The key is the last component of the link target, such as ttyUSB0, and emplace keeps the
        // first link found for a tty. The stored path is as seen from `root`, not joined to it.
        if (!linkError)
            names.emplace(target.filename().string(), "/dev/serial/by-id/" + it->path().filename().string());
    }
    return names;
}

} // namespace

std::vector<SerialDeviceInfo> listSerialDevices(const fs::path& root)
{
    const std::map<std::string, std::string> stable = stableNames(root);
    std::vector<SerialDeviceInfo> devices;
    std::error_code error;
    for (fs::directory_iterator it(root / "sys/class/tty", error), end; !error && it != end;
         it.increment(error)) {
        const fs::path folder = it->path();
        std::error_code deviceError;
        // Entries without a device link have no hardware behind them and are skipped.
        if (!fs::exists(folder / "device", deviceError) || isUnusable(folder))
            continue;
        SerialDeviceInfo info;
        info.kernelName = folder.filename().string();
        const auto stableName = stable.find(info.kernelName);
        info.path = stableName != stable.end() ? stableName->second : "/dev/" + info.kernelName;
        // The root is resolved the same way as the climbed path, so the stop test in
        // describeUsbDevice can compare them.
        info.description = describeUsbDevice(fs::weakly_canonical(root), folder / "device");
        devices.push_back(std::move(info));
    }
    std::sort(devices.begin(), devices.end(),
              [](const SerialDeviceInfo& a, const SerialDeviceInfo& b) { return a.path < b.path; });
    return devices;
}

} // namespace kt57
