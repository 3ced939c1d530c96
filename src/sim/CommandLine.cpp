/*
 * Parses the kt57sim arguments against one table. Each row pairs an option name, a value
 * placeholder and help text with an Apply function that checks the value and stores it into
 * CommandLine. parseCommandLine looks each argument up in that table. usageText walks the same
 * table to print the wrapped help, so a new option needs only one row.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>

namespace kt57 {

namespace {

constexpr int kLastBlock = 31;
constexpr std::size_t kHelpColumn = 26;
constexpr std::size_t kLineWidth = 79;

// Succeeds only when from_chars consumes the whole text and the result lies in [low, high]. '12x',
// an empty string, a leading '+', and '0' against 1..150 all give nothing.
std::optional<int> parseNumber(std::string_view text, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Applies the option's value; false if the value is not acceptable.
using Apply = std::function<bool(CommandLine&, std::string_view)>;

struct Option {
    std::string_view name;
    std::string_view value;  // empty for a switch without a value
    std::string_view help;
    Apply apply;
};

// The store runs only for an accepted value, so a bad value leaves the line as it was and reports
// failure.
Apply number(int low, int high, std::function<void(CommandLine&, int)> store)
{
    return [=](CommandLine& line, std::string_view text) {
        const auto value = parseNumber(text, low, high);
        if (value)
            store(line, *value);
        return value.has_value();
    };
}

// The value is stored even when it is empty, but an empty value reports failure, so '--image='
// stops parsing with a bad-value error.
Apply text(std::function<void(CommandLine&, std::string_view)> store)
{
    return [=](CommandLine& line, std::string_view value) {
        store(line, value);
        return !value.empty();
    };
}

// Switches ignore the text; parseCommandLine has already refused any value given with '='.
Apply flag(std::function<void(CommandLine&)> set)
{
    return [=](CommandLine& line, std::string_view) {
        set(line);
        return true;
    };
}

// Takes a pointer to one of BlockFaults' optional fields. Every fault option therefore shares one
// 0..31 range check and sets only its own field.
Apply blockFault(std::optional<int> BlockFaults::*fault)
{
    return number(0, kLastBlock, [fault](CommandLine& line, int block) { line.options.radio.faults.*fault = block; });
}

const std::vector<Option>& options()
{
    // Built once on first use and kept static, so the pointers findOption returns stay valid; row
    // order is help-text order. --refuse-tune stores N - 1, which turns the user's channels 1..150
    // into the responder's 0..149.
    static const std::vector<Option> table = {
        {"--image", "FILE", "start with the first 4096 bytes of this .K57 file (default: the built-in image)",
         text([](CommandLine& line, std::string_view value) { line.imagePath = value; })},
        {"--save", "FILE", "after every completed write (Download), save the memory to FILE as a .K57 file",
         text([](CommandLine& line, std::string_view value) { line.options.savePath = value; })},
        {"--link", "PATH", "also make PATH a symbolic link to the device; removed at exit",
         text([](CommandLine& line, std::string_view value) { line.linkPath = value; })},
        {"--once", "", "exit after one completed Upload, Download or alignment session",
         flag([](CommandLine& line) { line.options.once = true; })},
        {"--wake", "MODE",
         "how the radio wakes up: 'immediate' (default) answers the read request at once; 'powercycle' stays "
         "silent and sends 'P' once the requests stop, as if switched off and on; 'off' never answers",
         [](CommandLine& line, std::string_view value) {
             // Only these three exact words are accepted; any other spelling, 'Off' included, is a
             // bad value.
             if (value == "immediate")
                 line.options.radio.wakeMode = WakeMode::Answer;
             else if (value == "powercycle")
                 line.options.radio.wakeMode = WakeMode::PowerCycle;
             else if (value == "off")
                 line.options.radio.wakeMode = WakeMode::Off;
             else
                 return false;
             return true;
         }},
        {"--answer-after", "N", "answer the N-th read request, the earlier ones with a byte of noise "
                                "(N >= 1; default 1)",
         number(1, 1'000'000, [](CommandLine& line, int n) { line.options.radio.answerAfter = n; })},
        {"--powercycle-delay", "MS", "with --wake powercycle: quiet time after the last request before 'P' "
                                     "(default 1000)",
         number(0, 600'000, [](CommandLine& line, int ms) {
             line.options.radio.powerCycleDelay = std::chrono::milliseconds(ms);
         })},
        {"--hardware-config", "V", "report V (0..3) in bits 1-2 of memory byte 7 in every read",
         number(0, 3, [](CommandLine& line, int value) { line.options.radio.hardwareConfig = value; })},
        {"--no-echo", "", "a cable without echo: the program's bytes do not come back",
         flag([](CommandLine& line) { line.options.echo = false; })},
        {"--baud", "N", "send every byte, echo included, at the pace of an N-baud line (e.g. 9600); "
                        "default: as fast as possible",
         number(1, 4'000'000, [](CommandLine& line, int baud) { line.options.baud = baud; })},
        {"--refuse-tune", "N", "in alignment mode, refuse to tune to MR channel N (1..150)",
         number(1, 150, [](CommandLine& line, int n) { line.options.radio.refusedTune = n - 1; })},
        {"--no-alignment", "", "a radio without alignment mode: it ignores the request for it",
         flag([](CommandLine& line) { line.options.radio.alignmentMode = false; })},
        {"--bad-checksum", "K", "send read block K (0..31) with a wrong checksum", blockFault(&BlockFaults::badChecksum)},
        {"--nak", "K", "refuse written block K with NAK (0x15)", blockFault(&BlockFaults::nak)},
        {"--silent", "K", "never answer written block K; never send read block K", blockFault(&BlockFaults::silent)},
        {"--short-length", "K", "send read block K with length byte 2", blockFault(&BlockFaults::shortLength)},
        {"--stall", "K", "stop in the middle of read block K", blockFault(&BlockFaults::stall)},
        {"--help", "", "show this text and exit (also -h)", flag([](CommandLine& line) { line.help = true; })},
    };
    return table;
}

// '-h' is looked up as '--help'; a name not in the table gives null.
const Option* findOption(std::string_view name)
{
    if (name == "-h")
        name = "--help";
    for (const Option& option : options())
        if (option.name == name)
            return &option;
    return nullptr;
}

} // namespace

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error)
{
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> value;
        // Only names starting with '--' take the '=' form. '--baud=9600' splits into '--baud' and
        // '9600', while '-h=x' stays whole and is reported as unknown.
        if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const Option* option = findOption(name);
        if (!option) {
            // Words starting with '-' are reported as unknown options, anything else as a stray
            // argument.
            error = (name.starts_with("-") ? "unknown option: " : "unexpected argument: ") + args[i];
            return std::nullopt;
        }
        // A switch given a value with '=', such as '--once=1', is refused.
        if (option->value.empty() && value) {
            error = "option " + std::string(name) + " takes no value";
            return std::nullopt;
        }
        if (!option->value.empty() && !value) {
            // Without '=', the next argument is taken as the value whatever it looks like, so
            // '--image --once' loads a file named '--once'.
            if (i + 1 == args.size()) {
                error = "option " + std::string(name) + " needs a value " + std::string(option->value);
                return std::nullopt;
            }
            value = args[++i];
        }
        if (!option->apply(line, value.value_or(""))) {
            error = "bad value for " + std::string(name) + ": " + std::string(value.value_or(""));
            return std::nullopt;
        }
    }
    // Checked after all arguments, so option order does not matter: '--answer-after 3 --wake off'
    // fails just as the reverse order does.
    if (line.options.radio.wakeMode != WakeMode::Answer && line.options.radio.answerAfter != 1) {
        error = "--answer-after goes only with --wake immediate";
        return std::nullopt;
    }
    return line;
}

std::string usageText()
{
    std::string text =
        "Usage: kt57sim [OPTION]...\n"
        "Simulates a SKY-410 radio and its programming cable on a pseudo-terminal. The first line\n"
        "printed names the device to open as the serial port. Runs until interrupted (Ctrl+C).\n\n"
        "Options:\n";
    // Each option becomes two spaces, the name and its placeholder, then the help wrapped under
    // column 26.
    for (const Option& option : options()) {
        std::string line = "  " + std::string(option.name);
        if (!option.value.empty())
            line += " " + std::string(option.value);
        // Pads to 26 characters, or adds two spaces when the name part is already wider. For
        // example, '  --once' (8 characters) grows to 26.
        line.resize(std::max(line.size() + 2, kHelpColumn), ' ');
        std::string_view words = option.help;
        while (!words.empty()) {
            const std::size_t end = words.find(' ');
            const std::string_view word = words.substr(0, end);
            // A word that would pass 79 characters starts a new line indented 26 spaces, but only
            // once the line holds more than that padding. Right after padding to exactly 26, or
            // after a wrap, the word follows with no added space.
            if (line.size() > kHelpColumn && line.size() + 1 + word.size() > kLineWidth) {
                text += line + "\n";
                line.assign(kHelpColumn, ' ');
            } else if (line.size() > kHelpColumn) {
                line += ' ';
            }
            line += word;
            // npos marks the last word; the view then empties, which ends the loop.
            words = end == std::string_view::npos ? std::string_view() : words.substr(end + 1);
        }
        text += line + "\n";
    }
    text += "\nThe fault options take a block number K from 0 to 31.\n";
    return text;
}

} // namespace kt57
