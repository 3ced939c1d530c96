/*
 * Implements `kt57 info`. It reads IN and prints one aligned "label: value" line per item to
 * standard output. The serial number and firmware version come from the raw image, the product
 * type is fixed, and each system parameter is turned into the name the System Parameters dialog
 * shows. Only a failed read gives exit status 1.
 */
#include "InfoCommand.h"

#include "CliPrompts.h"
#include "ImageFileArgument.h"
#include "model/ImageFields.h"
#include "model/ProductInfo.h"
#include "model/ValueNames.h"

#include <iomanip>
#include <span>

namespace kt57::cli {
namespace {

// The value's name in the System Parameters dialog's list, without the blanks that pad it there.
std::string shownName(std::span<const char* const> names, int value)
{
    // For a name made only of blanks, find_last_not_of returns npos and npos + 1 wraps to 0, so
    // the whole name is erased and the result is empty.
    std::string name = valueName(names, value);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

void printLine(std::ostream& out, const std::string& label, const std::string& value)
{
    // The label and its colon are padded to 20 columns. The longest label, "8.33k TX Expansion:",
    // is 19 characters, so at least one blank always separates it from the value. setw applies
    // only to the label, so the value itself is not padded.
    out << std::left << std::setw(20) << label + ":" << value << '\n';
}

int runInfo(const std::vector<std::string>& arguments, const Console& console)
{
    CliPrompts prompts(console.err);
    ImageData data;
    FileTrailer trailer{};
    if (!readImageArgument(arguments[0], data, trailer, prompts))
        return kExitFailure;

    // The serial number and firmware version are read from the raw image below; the decoded
    // settings supply the rest.
    const SystemSettings& system = data.system;
    std::ostream& out = console.out;
    printLine(out, "Serial No", serialNumberText(data.image));
    printLine(out, "FW Version", firmwareVersionText(data.image));
    printLine(out, "ProductType", kProductType);
    printLine(out, "VFO A/B", shownName(kVfoABNames, system.vfoAB));
    printLine(out, "Current Mode", shownName(kCurrentModeNames, system.currentMode));
    printLine(out, "Emergency Mode", shownName(kEmergencyModeNames, system.emergencyMode));
    printLine(out, "ANL Status", shownName(kOffOnNames, system.anlStatus));
    printLine(out, "Dual Watch", shownName(kOffOnNames, system.dualWatch));
    printLine(out, "Weather Band", shownName(kDisableEnableNames, system.weatherBand));
    printLine(out, "8.33k TX Expansion", shownName(kDisableEnableNames, system.txExpansion833k));
    printLine(out, "TX Expansion", shownName(kDisableEnableNames, system.txExpansion));
    printLine(out, "Receive Expansion", shownName(kDisableEnableNames, system.receiveExpansion));
    printLine(out, "Book Only", shownName(kOffOnNames, system.bookOnly));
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
