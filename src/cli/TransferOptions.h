#pragma once
// The options `kt57 upload` and `kt57 download` share: where the cable is, whether to run in
// maintenance mode, and the one .K57 file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt57::cli {

struct TransferOptions {
    std::string devicePath;  // --device PATH; empty when the port is given by number
    int comPort = 0;         // --port N (1..16); 0 when the device is given by path
    bool maintenance = false;
    int waitSeconds = 0;     // --wait SECONDS; 0 waits for the radio as long as it takes
    bool backup = true;      // download: keep the radio's memory before writing; --no-backup
    std::string file;
};

// Reads the arguments after the command name. On a mistake returns nothing and `error` says what.
std::optional<TransferOptions> parseTransferOptions(const std::vector<std::string>& arguments,
                                                    std::string& error);

// The options as the commands' help describes them.
inline constexpr std::string_view kTransferOptionsHelp =
    "  --device PATH   the serial device the cable is on, e.g. /dev/ttyUSB0 or the device\n"
    "                  kt57sim names; messages call it COM 1\n"
    "  --port N        COM port N (1..16): the device that key COM<N> of section [Ports] in\n"
    "                  KT57Win.ini names (working directory; default /dev/ttyUSB<N-1>); the\n"
    "                  file is read as the program reads it at start-up, so it is created\n"
    "                  or tidied there as the program would\n"
    "  --maintenance   maintenance mode: asks for the maintenance password first (from the\n"
    "                  terminal, or one line of standard input) and refuses to run without it\n"
    "  --wait SECONDS  give up when the radio has not started answering within SECONDS (a\n"
    "                  cable without echo, a radio nobody switches off and on): the transfer\n"
    "                  ends as Ctrl+C ends it, with \"The radio did not answer within SECONDS\n"
    "                  s\" and exit status 1. Without it the radio is asked until it answers";

} // namespace kt57::cli
