#include "DownloadCommand.h"

#include "CliPrompts.h"
#include "ImageFileArgument.h"
#include "TransferCommand.h"

#include <string>

namespace kt57::cli {
namespace {

int runDownload(const std::vector<std::string>& arguments, const Console& console)
{
    const std::optional<TransferOptions> options = readTransferArguments("download", arguments, console.err);
    if (!options)
        return kExitUsage;
    CliPrompts prompts(console.err);
    ImageData document;
    FileTrailer trailer{};
    if (!readImageArgument(options->file, document, trailer, prompts))
        return kExitFailure;
    return runTransferCommand("download", TransferKind::Download, *options, document, console)
               ? kExitOk
               : kExitFailure;
}

} // namespace

Command downloadCommand()
{
    static const std::string description =
        "Opens IN as the program opens a file named on its command line (a file shorter than\n"
        "4096 bytes is refused) and writes it into the radio as Radio > Download does: the\n"
        "radio is read first, a radio whose hardware configuration differs from IN's is left\n"
        "alone, and only the areas the program edits are taken from IN; in normal mode the\n"
        "radio keeps its own adjustment data, in maintenance mode it takes IN's. Switch the\n"
        "radio off and back on when asked. Ctrl+C cancels. Progress and messages go to\n"
        "standard error.\n\n"
        "Options:\n" +
        std::string(kTransferOptionsHelp) +
        "\n\nExit status: 0 written, 1 failed or cancelled (the message is on standard error),\n"
        "2 usage error.";
    return {"download", "(--device PATH | --port N) [--maintenance] [--wait SECONDS] IN", 1, 6,
            "Write a .K57 file into the radio", description, runDownload};
}

} // namespace kt57::cli
