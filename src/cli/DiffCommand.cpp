/*
 * Reads both files, prints the lines imageDifferences() returns and maps the outcome onto
 * diff(1)'s statuses. If A cannot be read, B is not read at all.
 */
#include "DiffCommand.h"

#include "CliPrompts.h"
#include "ImageFileArgument.h"
#include "exchange/ImageDiff.h"

namespace kt57::cli {
namespace {

// As diff(1) has it: 0 the same, 1 different, 2 trouble.
constexpr int kExitSame = 0;
constexpr int kExitDifferent = 1;
// Equal to kExitUsage, so a file that cannot be read and a usage error from runCli share status 2.
constexpr int kExitTrouble = 2;

int runDiff(const std::vector<std::string>& arguments, const Console& console)
{
    // Messages from reading the files go to the error stream.
    CliPrompts prompts(console.err);
    ImageData a;
    ImageData b;
    FileTrailer trailerA{};
    FileTrailer trailerB{};
    if (!readImageArgument(arguments[0], a, trailerA, prompts) ||
        !readImageArgument(arguments[1], b, trailerB, prompts))
        return kExitTrouble;

    const std::vector<std::string> lines = imageDifferences(a, trailerA, b, trailerB);
    for (const std::string& line : lines)
        console.out << line << '\n';
    // Flushed before the stream is tested, so a write that failed in the buffer, such as on a full
    // disk, is noticed.
    console.out.flush();
    if (!console.out) {
        console.err << "kt57 diff: the differences could not be written completely\n";
        return kExitTrouble;
    }
    // No lines means the files hold the same.
    return lines.empty() ? kExitSame : kExitDifferent;
}

} // namespace

Command diffCommand()
{
    // Both bounds are 2, so runCli() calls runDiff only with exactly two arguments and
    // arguments[0] and [1] exist.
    return {"diff", "A B", 2, 2, "Show what differs between two .K57 files",
            "Reads A and B as \"kt57 resave\" does (a repair made on opening is no difference)\n"
            "and prints one line for each difference, as A -> B:\n"
            "  Serial No and FW Version;\n"
            "  the settings by the dialogs' labels and item texts, e.g.\n"
            "    Display & Sound: DIMMER: LV1 -> LV3\n"
            "    VFO A: Receive Frequency: 118.000 -> 121.500\n"
            "  the channels by group and number, e.g.\n"
            "    MR 3: rx 118.000 -> 121.500\n"
            "    BOOK 2: TAG \"TOWER\" -> \"GROUND\"\n"
            "    MR 7: in use -> empty\n"
            "  bytes that no named field shows, e.g. byte 0x0123: 5a -> 5b, and the file\n"
            "  trailers' bytes as trailer byte N.\n"
            "Exit status: 0 the files hold the same, 1 they differ, 2 a file cannot be read or\n"
            "a usage error (the message is on standard error).",
            runDiff};
}

} // namespace kt57::cli
