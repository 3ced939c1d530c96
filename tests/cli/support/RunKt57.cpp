/*
 * Runs the built kt57 through the shell in a given folder, with its standard output and standard
 * error sent to files in a fresh temporary folder and read back as text. Standard error is then
 * checked for sanitizer reports before the run is returned.
 */
#include "RunKt57.h"

#include "support/SanitizerReport.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <sys/wait.h>

namespace kt57::test {
namespace {

// Single quotes keep spaces in the path from splitting it into several shell words.
std::string quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

} // namespace

Kt57Run runKt57(const std::string& arguments, const std::filesystem::path& folder,
                const std::string& setup)
{
    const TempFolder logs;
    const std::string command = "cd " + quoted(folder) + " && " + setup + " " KT57_BIN_DIR
                                "/kt57 " + arguments + " >" + quoted(logs / "out") + " 2>" +
                                quoted(logs / "err");
    const int raw = std::system(command.c_str());
    Kt57Run run;
    // std::system gives -1 when the shell could not be run; that result, and any end other than a
    // normal exit, becomes status -1.
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readText(logs / "out");
    run.err = readText(logs / "err");
    expectNoSanitizerReport("kt57", run.err);
    return run;
}

} // namespace kt57::test
