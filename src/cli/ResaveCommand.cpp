/*
 * Implements `kt57 resave`. It reads and decodes IN, then saves to OUT through saveImageFile,
 * which encodes the data again. When the save fails, an extra line explains a target that is not a
 * regular file.
 */
#include "ResaveCommand.h"

#include "CliPrompts.h"
#include "ImageFileArgument.h"
#include "ImageFileTarget.h"

namespace kt57::cli {
namespace {

int runResave(const std::vector<std::string>& arguments, const Console& console)
{
    CliPrompts prompts(console.err);
    ImageData data;
    FileTrailer trailer{};
    if (!readImageArgument(arguments[0], data, trailer, prompts))
        return kExitFailure;
    // saveImageFile reports its own failures through the prompts on standard error. The extra line
    // only covers the case its message leaves unsaid.
    if (saveImageFile(arguments[1], data, trailer, prompts))
        return kExitOk;
    explainUnsavedTarget("resave", arguments[1], console.err);
    return kExitFailure;
}

} // namespace

Command resaveCommand()
{
    // Exactly two arguments, IN and OUT.
    return {"resave", "IN OUT", 2, 2, "Open a .K57 file and save it again as the program does",
            "Reads IN as the program opens a file named on its command line: its first 4096 bytes\n"
            "are the memory image, up to 8 more the file trailer; a file shorter than 4096 bytes\n"
            "is refused. Then saves it to OUT as File Save does: the channels and system\n"
            "parameters are encoded again, the adjustment checksum is recomputed, and the image\n"
            "and the trailer are written (4104 bytes). OUT is replaced only once the new file is\n"
            "completely written, and left whole when that fails; a read-only OUT, and one that is\n"
            "not a regular file (a FIFO, a device), is refused. Writing the default file\n"
            "(KT57default.k57) asks first; the question is answered Yes.\n"
            "Exit status: 0 saved, 1 failed (the message is on standard error), 2 usage error.",
            runResave};
}

} // namespace kt57::cli
