/*
 * Implements `kt57 export-csv`. It reads IN, builds the whole CSV text of the channel table in
 * memory, and then either writes it to standard output or hands it in one piece to
 * writeFileAtomically for OUT. Every failure is reported on standard error with exit status 1.
 */
#include "ExportCsvCommand.h"

#include "CliPrompts.h"
#include "ImageFileArgument.h"
#include "exchange/ChannelCsv.h"
#include "model/AtomicFile.h"

namespace kt57::cli {
namespace {

int runExportCsv(const std::vector<std::string>& arguments, const Console& console)
{
    CliPrompts prompts(console.err);
    ImageData data;
    FileTrailer trailer{};
    if (!readImageArgument(arguments[0], data, trailer, prompts))
        return kExitFailure;

    // The text is complete before any output starts, so the file write below is a single call with
    // the finished text.
    const std::string csv = exportChannelCsv(data.table);
    if (arguments.size() == 1) {
        console.out << csv;
        // Flushing before the state check lets a failure on the last buffered bytes, such as a
        // full disk or a closed pipe, still show up as exit 1.
        console.out.flush();
        if (console.out)
            return kExitOk;
        console.err << "kt57 export-csv: the channel list could not be written completely\n";
        return kExitFailure;
    }
    const std::string& out = arguments[1];
    // Each AtomicWrite outcome gets its own message. Any outcome not listed falls through to exit
    // 1 with no message.
    switch (writeFileAtomically(out, csv)) {
    case AtomicWrite::Written:
        return kExitOk;
    case AtomicWrite::CannotCreate:
        console.err << "kt57 export-csv: " << out << " cannot be created\n";
        break;
    case AtomicWrite::CannotWrite:
        console.err << "kt57 export-csv: " << out << " could not be written completely\n";
        break;
    }
    return kExitFailure;
}

} // namespace

Command exportCsvCommand()
{
    // One or two arguments. A single argument is the standard-output case tested above.
    return {"export-csv", "IN [OUT]", 1, 2, "Write the channels of a .K57 file as a CSV list",
            "Reads IN as \"kt57 resave\" does and writes its channel list in CHIRP's generic CSV\n"
            "format to OUT, or to standard output without OUT: a header naming the columns, then\n"
            "one row per channel in use (MR, BOOK, WEATHER). Location is the absolute channel\n"
            "number (MR 1..150 are 1..150, BOOK 1..100 are 151..250, WEATHER 1..10 are\n"
            "251..260), Name the TAG, Frequency the receive frequency in MHz; a split channel\n"
            "has Duplex \"split\" and its transmit frequency as Offset; Mode is AM or FM (a WX\n"
            "channel is FM and its Comment says WX), TStep the step in kHz, Skip \"S\" for a\n"
            "skipped channel, and the Comment names the group and number (\"MR 3\").\n"
            "OUT is replaced only once the new file is completely written.\n"
            "Exit status: 0 written, 1 failed (the message is on standard error), 2 usage error.",
            runExportCsv};
}

} // namespace kt57::cli
