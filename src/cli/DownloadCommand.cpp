/*
 * Removes every --no-backup, whatever its place, hands the rest to readTransferArguments() and
 * sets the backup flag by whether anything was removed. It then reads IN and passes the image to
 * runTransferCommand(), whose result becomes status 0 or 1.
 */
#include "DownloadCommand.h"

#include "CliPrompts.h"
#include "ImageFileArgument.h"
#include "TransferCommand.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace kt57::cli {
namespace {

constexpr std::string_view kNoBackup = "--no-backup";

int runDownload(const std::vector<std::string>& arguments, const Console& console)
{
    std::vector<std::string> transferArguments;
    std::copy_if(arguments.begin(), arguments.end(), std::back_inserter(transferArguments),
                 [](const std::string& argument) { return argument != kNoBackup; });
    std::optional<TransferOptions> options = readTransferArguments("download", transferArguments, console.err);
    if (!options)
        return kExitUsage;
    // For example {"--port", "1", "--no-backup", "x.K57"} leaves 3 of 4 arguments, so backup is
    // false; a repeated --no-backup also turns it off.
    options->backup = transferArguments.size() == arguments.size();
    CliPrompts prompts(console.err);
    ImageData document;
    FileTrailer trailer{};
    // A file that cannot be read gives status 1, not 2.
    if (!readImageArgument(options->file, document, trailer, prompts))
        return kExitFailure;
    return runTransferCommand("download", TransferKind::Download, *options, document, console)
               ? kExitOk
               : kExitFailure;
}

} // namespace

Command downloadCommand()
{
    // Static, so the joined text outlives the returned Command, whose description is a string_view
    // into it.
    static const std::string description =
        "Opens IN as the program opens a file named on its command line (a file shorter than\n"
        "4096 bytes is refused) and writes it into the radio as Radio > Download does: the\n"
        "radio is read first, a radio whose hardware configuration differs from IN's is left\n"
        "alone, and only the areas the program edits are taken from IN; in normal mode the\n"
        "radio keeps its own adjustment data, in maintenance mode it takes IN's. Before the\n"
        "first block is written, the radio's memory as read is saved as\n"
        "$XDG_DATA_HOME/kt57win/backups/<serial>-<YYYYMMDD-HHMMSS>.K57 (default\n"
        "~/.local/share/kt57win/backups; the newest 50 of each radio are kept) and its path\n"
        "shown; if it cannot be saved, nothing is written. Switch the radio off and back on\n"
        "when asked. Ctrl+C cancels. Progress and messages go to standard error.\n\n"
        "Options:\n" +
        std::string(kTransferOptionsHelp) +
        "\n  --no-backup     write without saving the radio's memory first" +
        "\n\nExit status: 0 written, 1 failed or cancelled (the message is on standard error),\n"
        "2 usage error.";
    // At most 7 arguments: --device PATH or --port N (2), --maintenance (1), --wait SECONDS (2),
    // --no-backup (1) and IN (1); at least IN.
    return {"download", "(--device PATH | --port N) [--maintenance] [--wait SECONDS] [--no-backup] IN", 1, 7,
            "Write a .K57 file into the radio", description, runDownload};
}

} // namespace kt57::cli
