/*
 * Implements `kt57 import-csv`. Options and the three file names are parsed first. Then the CSV
 * list is read, then BASE is read and decoded, and importChannelCsv applies the rows to the
 * decoded table from the start that --into gives. An error about the list as a whole writes
 * nothing. Refused rows are listed on standard error, and without --partial nothing is written
 * either. With --partial, OUT is saved but the exit status stays 1, so a script still notices the
 * refused rows.
 */
#include "ImportCsvCommand.h"

#include "CliPrompts.h"
#include "ImageFileArgument.h"
#include "exchange/ChannelImport.h"
#include "exchange/ChannelListFile.h"

namespace kt57::cli {
namespace {

// Holds the parsed command line. `start` stays default-constructed when --into is absent.
struct ImportOptions {
    std::vector<std::string> files;  // IN.csv, BASE, OUT
    ImportStart start;
    bool partial = false;
};

std::optional<ImportOptions> parseOptions(const std::vector<std::string>& arguments, std::string& error)
{
    ImportOptions options;
    // Options and file names may come in any order. "--into" takes the next word as its value, as
    // in "a.csv --into BOOK:5 b.k57 c.k57".
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--partial") {
            options.partial = true;
        } else if (arguments[i] == "--into") {
            // "--into" given as the last word has no value to take.
            if (++i == arguments.size()) {
                error = "--into needs GROUP[:N]";
                return std::nullopt;
            }
            options.start = parseImportStart(arguments[i], error);
            // When parseImportStart fails it has already put the reason in `error`.
            if (!options.start)
                return std::nullopt;
        } else if (arguments[i].starts_with("--")) {
            error = "unknown option \"" + arguments[i] + "\"";
            return std::nullopt;
        } else {
            options.files.push_back(arguments[i]);
        }
    }
    // The names are taken by position: list, BASE, OUT. The command's 3..6 limits bound only the
    // total word count, so this check is what enforces exactly three names.
    if (options.files.size() != 3) {
        error = "give the channel list, the .K57 file it goes into and the file to write";
        return std::nullopt;
    }
    return options;
}

int runImportCsv(const std::vector<std::string>& arguments, const Console& console)
{
    std::string error;
    const std::optional<ImportOptions> options = parseOptions(arguments, error);
    if (!options) {
        console.err << "kt57 import-csv: " << error << "\nRun \"kt57 import-csv --help\" for how to use it.\n";
        return kExitUsage;
    }
    const std::string& list = options->files[0];
    // The list is read before BASE, so an unreadable list is reported before the image is touched.
    const ChannelListFile file = readChannelListFile(list);
    if (!file.error.empty()) {
        console.err << "kt57 import-csv: " << list << " cannot be read: " << file.error << '\n';
        return kExitFailure;
    }
    CliPrompts prompts(console.err);
    ImageData data;
    FileTrailer trailer{};
    if (!readImageArgument(options->files[1], data, trailer, prompts))
        return kExitFailure;

    // A non-empty `error` concerns the whole list and ends the run before any save. Per-row
    // problems arrive in `refused` instead.
    const ImportResult result = importChannelCsv(data.table, data.system, file.text, options->start);
    if (!result.error.empty()) {
        console.err << "kt57 import-csv: " << list << ": " << result.error << "\nNothing was written.\n";
        return kExitFailure;
    }
    // Prints a summary first, then one line per refused row.
    if (!result.refused.empty()) {
        console.err << "kt57 import-csv: " << list << ": " << importSummary(result) << '\n';
        for (const std::string& line : refusedRowLines(result))
            console.err << line << '\n';
        if (!options->partial) {
            console.err << "Nothing was written (--partial writes the other rows).\n";
            return kExitFailure;
        }
    }
    if (!saveImageFile(options->files[2], data, trailer, prompts))
        return kExitFailure;
    // After a --partial save that had refused rows, this still returns exit 1.
    return result.refused.empty() ? kExitOk : kExitFailure;
}

} // namespace

Command importCsvCommand()
{
    // Three to six words: the three files plus "--into" with its value and "--partial".
    return {"import-csv", "IN.csv BASE OUT [--into GROUP[:N]] [--partial]", 3, 6,
            "Put a CSV channel list into the channels of a .K57 file",
            "Reads BASE as \"kt57 resave\" does, applies each row of the channel list IN.csv (CHIRP's\n"
            "generic CSV format, as \"kt57 export-csv\" writes it) as pasting its fields into the\n"
            "grid does, and saves the result to OUT as File Save does.\n"
            "The columns are found by their names in the first line, in any order; Location and\n"
            "Frequency are needed, Name, Duplex, Offset, TStep and Skip are used when there, the\n"
            "others ignored. A row goes to the channel its Location names (1..260: MR 1..150,\n"
            "BOOK 151..250, WEATHER 251..260) and changes only the fields that differ: the slot\n"
            "taken into use, the receive frequency, the step, split (Duplex \"split\" with the\n"
            "transmit frequency as Offset, or \"+\"/\"-\" with Offset from the receive frequency),\n"
            "the TAG (cut to 8; characters the radio cannot show are refused) and Skip (\"S\").\n"
            "A WEATHER channel takes a change of Skip only.\n\n"
            "Options:\n"
            "  --into GROUP[:N]  put the rows one after another from channel N (default 1) of\n"
            "                    GROUP (MR, BOOK or WEATHER) instead, for lists made for another\n"
            "                    radio; rows past the end of the group are refused\n"
            "  --partial         write OUT with the other rows when some are refused\n\n"
            "Exit status: 0 every row applied and OUT written; 1 the list or a file could not be\n"
            "read or written, or rows were refused (they are listed on standard error with their\n"
            "line numbers and reasons; OUT is written only with --partial); 2 usage error.",
            runImportCsv};
}

} // namespace kt57::cli
