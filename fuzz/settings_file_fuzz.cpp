// Any bytes as the settings file KT57Win.ini, read as the program reads it at start-up, for its
// window, for a COM device and for the password. Every line read is kept as it was (blank
// lines, comments, unknown keys and sections), the values come out in their ranges, and a
// second start reads the same values and writes the same file as the first.

#include "FuzzCheck.h"
#include "config/IniFile.h"
#include "config/SettingsFile.h"
#include "model/ProgramState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace kt57;

namespace {

// The text as IniFile keeps it: each line ends with one newline, the carriage returns before
// it are dropped.
std::string asKept(std::string_view text)
{
    std::string kept;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (line.ends_with('\r'))
            line.remove_suffix(1);
        kept.append(line).push_back('\n');
    }
    return kept;
}

struct StartUpValues {
    int portType;
    int comPort;
    std::array<int, kItemCount> itemVisible;
    bool operator==(const StartUpValues&) const = default;
};

StartUpValues readAtStartUp(SettingsFile& settings)
{
    FUZZ_CHECK(settings.readAtStartUp());
    FUZZ_CHECK(g_nPortType == 0 || g_nPortType == 1);
    FUZZ_CHECK(g_nComPort >= 1 && g_nComPort <= 16);
    return {g_nPortType, g_nComPort, g_abItemVisible};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(data, data + size);
    FUZZ_CHECK(IniFile::parse(text).text() == asKept(text));

    const std::filesystem::path path = fuzz::scratchFolder() / "KT57Win.ini";
    test::writeText(path, text);
    SettingsFile settings(path);

    const WindowSize window = settings.readWindowSize();
    FUZZ_CHECK(window.cx >= kMinWindowWidth && window.cy >= kMinWindowHeight);

    const StartUpValues first = readAtStartUp(settings);
    const std::string written = test::readText(path);
    FUZZ_CHECK(readAtStartUp(settings) == first);
    FUZZ_CHECK(test::readText(path) == written);

    for (int comPort = 1; comPort <= 16; ++comPort) {
        const std::string device = settings.comDevicePath(comPort);
        FUZZ_CHECK(!device.empty() && device.find('\n') == std::string::npos);
    }
    FUZZ_CHECK(!settings.maintenancePasswordHash().empty());
    return 0;
}
