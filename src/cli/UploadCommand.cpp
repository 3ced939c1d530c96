/*
 * Runs `kt57 upload`. It first refuses an output file that could not be written, then runs an
 * upload session into a scratch document. When the worker finishes, it copies the raw image it
 * received, and only a completed transfer writes that copy to OUT, with Ctrl+C still held back.
 * The result is kExitOk, kExitFailure or kExitUsage.
 */
#include "UploadCommand.h"

#include "CliPrompts.h"
#include "ImageFileTarget.h"
#include "TransferCommand.h"

#include "model/AtomicFile.h"
#include "model/ImageFile.h"
#include "model/Strings.h"

#include <string>

namespace kt57::cli {
namespace {

int runUpload(const std::vector<std::string>& arguments, const Console& console)
{
    const std::optional<TransferOptions> options = readTransferArguments("upload", arguments, console.err);
    if (!options)
        return kExitUsage;
    CliPrompts prompts(console.err);
    // Refused before the radio is read, not after.
    if (isReadOnlyFile(options->file)) {
        showString(prompts, str::FileReadOnly, Icon::Error, Buttons::Ok, options->file);
        return kExitFailure;
    }
    if (!canWriteFile(options->file)) {
        showString(prompts, str::ProblemCreatingFile, Icon::Error, Buttons::Ok, options->file);
        explainUnsavedTarget("upload", options->file, console.err);
        return kExitFailure;
    }

    // The session reads into a document and decodes it afterwards, which repairs blank channel
    // records in the image; the file gets the bytes as they came, taken before that.
    ImageData document;
    document.image = defaultImage();
    unpackImage(document);
    // All zeros until the workerDone callback copies the image in. That callback runs on the
    // worker's thread before the document is decoded again, so `received` holds the bytes as the
    // radio sent them.
    MemoryImage received{};
    // The second callback decides the exit status. runTransferCommand is true only when the
    // completion message was shown and WriteImageFile succeeded, and only then is that message
    // printed.
    const bool saved = runTransferCommand(
        "upload", TransferKind::Upload, *options, document, console, [&] { received = document.image; },
        [&] { return WriteImageFile(options->file, received, FileTrailer{}, prompts); });
    return saved ? kExitOk : kExitFailure;
}

} // namespace

Command uploadCommand()
{
    // Static, so the help text with the shared options appended is built once.
    static const std::string description =
        "Reads the radio's whole memory as Radio > Upload does and saves it to OUT: the 4096\n"
        "bytes exactly as the radio sent them, then 8 zero bytes. Switch the radio off and\n"
        "back on when asked. OUT is written only once the whole memory has arrived, and\n"
        "replaced only once the new file is completely written; an OUT that could not be\n"
        "saved (read-only, not a regular file, in a missing folder) is refused before the\n"
        "radio is read.\n"
        "Ctrl+C cancels. Progress and messages go to standard error.\n\n"
        "Options:\n" +
        std::string(kTransferOptionsHelp) +
        "\n\nExit status: 0 read and saved, 1 failed or cancelled (the message is on standard\n"
        "error), 2 usage error.";
    return {"upload", "(--device PATH | --port N) [--maintenance] [--wait SECONDS] OUT", 1, 6,
            "Read the radio's memory into a .K57 file", description, runUpload};
}

} // namespace kt57::cli
