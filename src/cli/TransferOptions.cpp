/*
 * Turns the words after the command name into TransferOptions in one pass. An option takes its
 * value either after "=" or as the next word, and the checks after the loop demand exactly one
 * port and one file. The first mistake stops parsing, returns nothing and leaves its message in
 * `error`.
 */
#include "TransferOptions.h"

#include <charconv>
#include <limits>

namespace kt57::cli {
namespace {

// Highest number --port accepts; the error message names the same range, 1..16.
constexpr int kLastComPort = 16;

// The whole text as a number from `least` to `most`.
std::optional<int> numberIn(std::string_view text, int least, int most)
{
    int value = 0;
    // from_chars takes no blanks and no leading '+', so " 3" and "+3" fail. `end` must reach the
    // end of the text, so "3x" fails as well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<TransferOptions> parseTransferOptions(const std::vector<std::string>& arguments,
                                                    std::string& error)
{
    TransferOptions options;
    bool portGiven = false;
    bool fileGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> value;
        // Only a word that starts with "--" is split at its first "=". So "--wait=10" gives the
        // name "--wait" and the value "10", while a file name that holds "=" stays whole.
        if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const bool namesPort = name == "--device" || name == "--port";
        const bool takesValue = namesPort || name == "--wait";
        // Without "=", the next word is taken as the value whatever it looks like, so "--device
        // --wait" sets the device path to "--wait".
        if (takesValue && !value) {
            if (i + 1 == arguments.size()) {
                error = "option " + std::string(name) + " needs a value";
                return std::nullopt;
            }
            value = arguments[++i];
        }

        // This is checked before either port branch, so "--port 1 --port 2" is refused just as
        // mixing --device and --port is.
        if (namesPort && portGiven) {
            error = "give the cable's port once: --device PATH or --port N";
            return std::nullopt;
        }
        if (name == "--device") {
            // Reached only through "--device=" or an empty next word; `value` is set here because
            // takesValue forced it.
            if (value->empty()) {
                error = "option --device needs a device path";
                return std::nullopt;
            }
            options.devicePath = *value;
            portGiven = true;
        } else if (name == "--port") {
            const std::optional<int> number = numberIn(*value, 1, kLastComPort);
            if (!number) {
                error = "bad COM port number for --port: " + std::string(*value) + " (1..16)";
                return std::nullopt;
            }
            options.comPort = *number;
            portGiven = true;
        } else if (name == "--wait") {
            // A lower bound of 1 refuses 0 and negative numbers, so a waitSeconds of 0 keeps
            // meaning "no deadline".
            const std::optional<int> seconds = numberIn(*value, 1, std::numeric_limits<int>::max());
            if (!seconds) {
                error = "bad number of seconds for --wait: " + std::string(*value) + " (1 or more)";
                return std::nullopt;
            }
            options.waitSeconds = *seconds;
        } else if (name == "--maintenance") {
            // "--maintenance=" also carries a value, an empty one, and is refused.
            if (value) {
                error = "option --maintenance takes no value";
                return std::nullopt;
            }
            options.maintenance = true;
        } else if (name.starts_with("-")) {
            error = "unknown option: " + arguments[i];
            return std::nullopt;
        } else if (fileGiven) {
            error = "unexpected argument: " + arguments[i];
            return std::nullopt;
        } else {
            options.file = arguments[i];
            fileGiven = true;
        }
    }
    // The port is checked before the file, so an empty argument list reports the missing port.
    if (!portGiven) {
        error = "say where the cable is: --device PATH or --port N";
        return std::nullopt;
    }
    if (!fileGiven) {
        error = "no file given";
        return std::nullopt;
    }
    return options;
}

} // namespace kt57::cli
