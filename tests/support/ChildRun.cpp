/*
 * Helpers that run a test body in a forked child and, inside that child, drop root or cap the file
 * size, so that these process-wide changes end with the child and never reach the test program.
 */
#include "ChildRun.h"

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kt57::test {

namespace {
constexpr uid_t kNobody = 65534;
} // namespace

int exitStatusInChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    // _exit leaves the child without running the copied program's exit handlers or static
    // destructors; the parent alone owns those.
    if (child == 0)
        ::_exit(body());
    int status = 0;
    // A failed fork (-1) or a failed wait gives -1, the same as a child that did not exit
    // normally.
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool becomeOrdinaryUser()
{
    // Supplementary groups and the group are dropped before the user id, since after setuid the
    // process may no longer change its groups.
    return ::geteuid() != 0 ||
           (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
}

bool limitFileSize(long bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

} // namespace kt57::test
