#pragma once
// What `kt57 upload` and `kt57 download` have in common: finding the cable's device, the
// maintenance password, and running the transfer on the terminal until it ends, Ctrl+C cancels
// it, or the radio has not answered within --wait.

#include "CliCommand.h"
#include "TransferOptions.h"

#include "link/TransferSession.h"

#include <functional>
#include <optional>
#include <string_view>

namespace kt57::cli {

// Reads the arguments of `command` ("upload" or "download"). A mistake is reported on `err`
// with a pointer to the command's help, and the result is empty.
std::optional<TransferOptions> readTransferArguments(std::string_view command,
                                                     const std::vector<std::string>& arguments,
                                                     std::ostream& err);

// Runs the transfer on `document` through the port the options name, in maintenance mode if
// they ask for it and the password is right. Progress and every message go to `console.err`.
// `workerDone` runs on the worker's thread once it has finished, before the image is decoded
// again; `whenCompleted` runs after a completed transfer, with Ctrl+C still held back, and says
// whether what it did (saving the result) succeeded; the completion message is printed only
// after that. True only when the transfer completed (the workers tell that only by showing their
// completion message) and `whenCompleted` succeeded.
bool runTransferCommand(std::string_view command, TransferKind kind, const TransferOptions& options,
                        ImageData& document, const Console& console,
                        std::function<void()> workerDone = {},
                        const std::function<bool()>& whenCompleted = {});

} // namespace kt57::cli
