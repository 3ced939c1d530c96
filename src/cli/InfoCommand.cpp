#include "InfoCommand.h"

#include "CliPrompts.h"
#include "ImageFileArgument.h"
#include "model/ImageFields.h"
#include "model/ProductInfo.h"

#include <array>
#include <iomanip>
#include <span>

namespace kt57::cli {
namespace {

// The values as the System Parameters dialog names them.
constexpr std::array<const char*, 2> kVfoNames{"VFO A", "VFO B"};
constexpr std::array<const char*, 4> kModeNames{"VFO", "MR", "Book MR", "WX"};
constexpr std::array<const char*, 2> kEmergencyNames{"Off", "Emergency"};
constexpr std::array<const char*, 2> kOffOn{"Off", "On"};
constexpr std::array<const char*, 2> kDisableEnable{"Disable", "Enable"};

const char* valueName(std::span<const char* const> names, int value)
{
    return value >= 0 && static_cast<std::size_t>(value) < names.size() ? names[value] : "?";
}

void printLine(std::ostream& out, const std::string& label, const std::string& value)
{
    out << std::left << std::setw(20) << label + ":" << value << '\n';
}

int runInfo(const std::vector<std::string>& arguments, const Console& console)
{
    CliPrompts prompts(console.err);
    ImageData data;
    FileTrailer trailer{};
    if (!readImageArgument(arguments[0], data, trailer, prompts))
        return kExitFailure;

    const SystemSettings& system = data.system;
    std::ostream& out = console.out;
    printLine(out, "Serial No", serialNumberText(data.image));
    printLine(out, "FW Version", firmwareVersionText(data.image));
    printLine(out, "ProductType", kProductType);
    printLine(out, "VFO A/B", valueName(kVfoNames, system.vfoAB));
    printLine(out, "Current Mode", valueName(kModeNames, system.currentMode));
    printLine(out, "Emergency Mode", valueName(kEmergencyNames, system.emergencyMode));
    printLine(out, "ANL Status", valueName(kOffOn, system.anlStatus));
    printLine(out, "Dual Watch", valueName(kOffOn, system.dualWatch));
    printLine(out, "Weather Band", valueName(kDisableEnable, system.weatherBand));
    printLine(out, "8.33k TX Expansion", valueName(kDisableEnable, system.txExpansion833k));
    printLine(out, "TX Expansion", valueName(kDisableEnable, system.txExpansion));
    printLine(out, "Receive Expansion", valueName(kDisableEnable, system.receiveExpansion));
    printLine(out, "Book Only", valueName(kOffOn, system.bookOnly));
    return kExitOk;
}

} // namespace

Command infoCommand()
{
    return {"info", "IN", 1, 1,
            "Show the serial number, firmware version, product type and system parameters",
            "Reads IN as \"kt57 resave\" does and prints the radio's serial number, firmware\n"
            "version and product type, and the system parameters by the names the System\n"
            "Parameters dialog uses.\n"
            "Exit status: 0 shown, 1 the file cannot be read (the message is on standard\n"
            "error), 2 usage error.",
            runInfo};
}

} // namespace kt57::cli
