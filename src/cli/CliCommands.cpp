/*
 * runCli() takes the command name (a leading --help or -h means "help"), finds it in the
 * commands() table, answers any --help among its arguments with that command's help, and checks
 * the argument count before calling run. Usage errors go to `err` with the relevant help and
 * status 2; help that was asked for goes to `out` with status 0.
 */
#include "CliCommands.h"

#include "CliCommand.h"
#include "DiffCommand.h"
#include "DownloadCommand.h"
#include "EditCommand.h"
#include "ExportCsvCommand.h"
#include "ImportCsvCommand.h"
#include "InfoCommand.h"
#include "ReportCommand.h"
#include "ResaveCommand.h"
#include "UploadCommand.h"

#include <algorithm>
#include <iomanip>

namespace kt57::cli {
namespace {

// Declared ahead because helpCommand() refers to it before its definition.
int runHelp(const std::vector<std::string>& arguments, const Console& console);

Command helpCommand()
{
    return {"help", "[COMMAND]", 0, 1, "Show this help, or the help of COMMAND",
            "Without COMMAND lists the commands; with it shows how to use that command.", runHelp};
}

// Every command of the tool, in the order the help lists them. A new command is one more
// entry here; its code lives in files of its own.
const std::vector<Command>& commands()
{
    // Built once on first use; findCommand() returns pointers into this vector, which stay valid.
    static const std::vector<Command> all{
        resaveCommand(),    infoCommand(),      reportCommand(), editCommand(),
        exportCsvCommand(), importCsvCommand(), diffCommand(),   uploadCommand(),
        downloadCommand(),  helpCommand()};
    return all;
}

const Command* findCommand(std::string_view name)
{
    const std::vector<Command>& all = commands();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const Command& command) { return command.name == name; });
    return found == all.end() ? nullptr : &*found;
}

bool isHelpOption(std::string_view argument)
{
    return argument == "--help" || argument == "-h";
}

std::string usageLine(const Command& command)
{
    std::string line = "kt57 " + std::string(command.name);
    if (!command.arguments.empty())
        line += " " + std::string(command.arguments);
    return line;
}

void printOverview(std::ostream& stream)
{
    stream << "Usage: kt57 COMMAND [ARGUMENTS]\n\nCommands:\n";
    for (const Command& command : commands()) {
        // Drops the leading "kt57 ": "kt57 diff A B" becomes "diff A B".
        const std::string synopsis = usageLine(command).substr(5);
        // Pads the synopsis to 18 columns so the summaries line up unless a synopsis is longer.
        stream << "  " << std::left << std::setw(18) << synopsis << "  " << command.summary << '\n';
    }
    stream << "\nRun \"kt57 help COMMAND\" or \"kt57 COMMAND --help\" for the help of a command.\n";
}

void printCommandHelp(std::ostream& stream, const Command& command)
{
    stream << "Usage: " << usageLine(command) << "\n\n" << command.description << '\n';
}

int unknownCommand(std::ostream& err, const std::string& name)
{
    err << "kt57: unknown command \"" << name << "\"\n\n";
    printOverview(err);
    return kExitUsage;
}

int runHelp(const std::vector<std::string>& arguments, const Console& console)
{
    if (arguments.empty()) {
        printOverview(console.out);
        return kExitOk;
    }
    const Command* command = findCommand(arguments.front());
    if (!command)
        return unknownCommand(console.err, arguments.front());
    printCommandHelp(console.out, *command);
    return kExitOk;
}

} // namespace

int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty()) {
        err << "kt57: no command given\n\n";
        printOverview(err);
        return kExitUsage;
    }
    // "kt57 -h diff" becomes help with the arguments {"diff"}, which help's 0 to 1 argument limit
    // accepts, and shows diff's help.
    const std::string name = isHelpOption(arguments.front()) ? "help" : arguments.front();
    const Command* command = findCommand(name);
    if (!command)
        return unknownCommand(err, name);

    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    // --help anywhere outranks the count check: "kt57 diff --help" prints diff's help with status
    // 0 although diff needs two files.
    if (std::any_of(rest.begin(), rest.end(), isHelpOption)) {
        printCommandHelp(out, *command);
        return kExitOk;
    }
    // For example "kt57 diff a.K57" has 1 argument, below diff's 2, and gives status 2.
    if (rest.size() < command->minArguments || rest.size() > command->maxArguments) {
        err << "kt57 " << name << ": wrong number of arguments\n\n";
        printCommandHelp(err, *command);
        return kExitUsage;
    }
    return command->run(rest, Console{out, err});
}

} // namespace kt57::cli
