#include "TransferCommand.h"

#include "AnswerDeadline.h"
#include "InterruptWatcher.h"
#include "PasswordInput.h"
#include "TerminalProgress.h"

#include "config/DataFolder.h"
#include "config/MaintenancePassword.h"
#include "config/SettingsFile.h"
#include "link/PosixSerialDevice.h"
#include "model/ProgramState.h"
#include "model/Strings.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <unistd.h>

namespace kt57::cli {
namespace {

// The password edit turns everything typed into lower case.
std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool enterMaintenanceMode(std::string_view command, std::ostream& err)
{
    const std::optional<std::string> typed = readPassword("Password: ");
    if (!typed || !checkMaintenancePassword(lowerCase(*typed),
                                            SettingsFile::inWorkingDirectory().maintenancePasswordHash())) {
        err << "kt57 " << command << ": wrong maintenance password; nothing was done\n";
        return false;
    }
    g_bMaintenanceMode = 1;
    return true;
}

// Where the port of COM number n is. A port given by number goes through the settings file,
// read as the program reads it at start-up; a device given by path stands for COM 1.
DevicePathOf choosePort(const TransferOptions& options)
{
    if (options.comPort == 0) {
        g_nComPort = 1;
        return [path = options.devicePath](int) { return path; };
    }
    SettingsFile settings = SettingsFile::inWorkingDirectory();
    settings.readAtStartUp();
    g_nComPort = options.comPort;
    return [settings](int comPort) { return settings.comDevicePath(comPort); };
}

int completionMessage(TransferKind kind)
{
    return kind == TransferKind::Download ? str::DownloadCompleted : str::UploadCompleted;
}

struct Outcome {
    bool finished = false;   // not cancelled
    bool completed = false;  // the transfer and what follows it succeeded
    bool timedOut = false;   // cancelled as the radio had not answered within --wait
};

// Runs the session to its end; SIGINT, SIGTERM and SIGHUP cancel it as the Cancel button would,
// and so does a radio that has not answered within `waitSeconds` (when not 0). The signals stay
// held back until `whenCompleted` has run too, so that they cannot cut it short; the completion
// text waits for it as well.
Outcome runInterruptibly(TransferKind kind, ImageData& document, const DevicePathOf& devicePathOf,
                         int waitSeconds, TerminalProgress& progress, RadioBackups* backup,
                         const std::function<bool()>& whenCompleted)
{
    PosixSerialDevice device;
    const PortSupply ports{nullptr, [&] { return std::make_unique<CCommPort>(device, devicePathOf); }};
    SleepDelay delay;
    InterruptWatcher interrupts;  // before the session, so that its worker never takes a signal
    AnswerDeadline deadline{std::chrono::seconds(waitSeconds)};
    progress.onRadioAnswered([&deadline] { deadline.answered(); });
    if (whenCompleted)
        progress.holdBack(completionMessage(kind));
    Outcome outcome;
    {
        TransferSession session(kind, document, ports, delay, progress, backup);
        interrupts.watch([&session] { session.cancel(); });
        if (waitSeconds > 0)
            deadline.start([&session] { session.cancel(); });
        outcome.finished = session.finish();
        deadline.stop();
        interrupts.watch([] {});
    }
    outcome.timedOut = deadline.expired();
    outcome.completed = progress.shown(completionMessage(kind)) && (!whenCompleted || whenCompleted());
    if (outcome.completed)
        progress.printHeldBack();
    return outcome;
}

} // namespace

std::optional<TransferOptions> readTransferArguments(std::string_view command,
                                                     const std::vector<std::string>& arguments,
                                                     std::ostream& err)
{
    std::string error;
    std::optional<TransferOptions> options = parseTransferOptions(arguments, error);
    if (!options)
        err << "kt57 " << command << ": " << error << "\nRun \"kt57 help " << command
            << "\" for its usage.\n";
    return options;
}

bool runTransferCommand(std::string_view command, TransferKind kind, const TransferOptions& options,
                        ImageData& document, const Console& console, std::function<void()> workerDone,
                        const std::function<bool()>& whenCompleted)
{
    if (options.maintenance && !enterMaintenanceMode(command, console.err))
        return false;
    const DevicePathOf devicePathOf = choosePort(options);
    TerminalProgress progress(console.err, isatty(STDERR_FILENO) == 1, std::move(workerDone));
    std::optional<RadioBackups> backup;
    if (kind == TransferKind::Download && options.backup)
        backup.emplace(backupFolder());
    const Outcome outcome = runInterruptibly(kind, document, devicePathOf, options.waitSeconds, progress,
                                             backup ? &*backup : nullptr, whenCompleted);

    if (progress.shown(str::CheckLead))
        console.err << "Device: " << devicePathOf(g_nComPort) << '\n';
    if (outcome.timedOut)
        console.err << "The radio did not answer within " << options.waitSeconds << " s\n";
    else if (!outcome.finished && !progress.shown(completionMessage(kind)))
        console.err << "kt57 " << command << ": cancelled\n";
    // The completion message names the backup; after a write that failed part-way it matters most.
    if (backup && !backup->lastBackup().empty() && !progress.shown(completionMessage(kind)))
        console.err << loadString(str::BackupSaved, backup->lastBackup().string()) << '\n';
    return outcome.completed;
}

} // namespace kt57::cli
