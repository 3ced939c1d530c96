/*
 * Implements `kt57 report`. It reads IN, builds a Report from the image, the table, the system
 * settings and the path, and writes every page's lines to standard output. Pages are separated by
 * a form-feed line. A write failure is caught once after the final flush rather than after every
 * line.
 */
#include "ReportCommand.h"

#include "CliPrompts.h"
#include "ImageFileArgument.h"
#include "report/ReportPages.h"

namespace kt57::cli {
namespace {

int runReport(const std::vector<std::string>& arguments, const Console& console)
{
    CliPrompts prompts(console.err);
    ImageData data;
    FileTrailer trailer{};
    if (!readImageArgument(arguments[0], data, trailer, prompts))
        return kExitFailure;

    // The path goes in as given; per the help, page 1 shows only the file name, without its
    // folder.
    const Report report(data.image, data.table, data.system, arguments[0]);
    for (int page = 1; page <= report.pageCount(); ++page) {
        // The separator comes before every page but the first, so there is no trailing form feed:
        // three pages give two "\f" lines.
        if (page > 1)
            console.out << "\f\n";
        for (const std::string& line : report.pageLines(page))
            console.out << line << '\n';
    }
    // Without this flush, an error on the last buffered output could go unseen by the state check
    // below.
    console.out.flush();
    if (!console.out) {
        console.err << "kt57 report: the report could not be written completely\n";
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace

Command reportCommand()
{
    return {"report", "IN", 1, 1, "Print the report of a .K57 file as text",
            "Reads IN as \"kt57 resave\" does and writes the report the program prints, page by\n"
            "page: page 1 holds the file name (without its folder), the serial number, the system\n"
            "and common parameters and both VFOs; the pages after it list the channels in use,\n"
            "70 a page. Each line is written as the printer draws it, trailing blanks included;\n"
            "a line holding a single form feed separates the pages.\n"
            "Exit status: 0 written, 1 the file cannot be read or the report not written (the\n"
            "message is on standard error), 2 usage error.",
            runReport};
}

} // namespace kt57::cli
