/*
 * Runs a program as a child process, feeds its stdin from a string, and captures stdout and stderr
 * through pipes so tests can follow its output. collect is the only reader: it polls both pipes,
 * appends what arrives to m_result, and closes a pipe at end of file. readLine, waitForError, wait
 * and the destructor all call it repeatedly until their text appears, the pipes close or a
 * deadline passes. m_nextLine keeps readLine's place in stdout, so successive calls return
 * successive lines. wait, or failing that the destructor, reaps the child and checks its stderr
 * for a sanitizer report.
 */
#include "ChildProcess.h"

#include "SanitizerReport.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kt57::test {
namespace {

struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe makePipe()
{
    int ends[2];
    // O_CLOEXEC makes every pipe end that is not duplicated onto descriptors 0–2 close at exec.
    // Otherwise a stray write end would keep stdout or stderr from ever reaching end of file.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot create a pipe");
    return Pipe{ends[0], ends[1]};
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& folder, const std::string& input)
    : m_program(program)
{
    // A child that ends before taking its input must not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    const Pipe in = makePipe();
    const Pipe out = makePipe();
    const Pipe err = makePipe();
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string directory = folder.string();

    m_pid = ::fork();
    if (m_pid < 0)
        throw std::runtime_error("cannot start a child process");
    if (m_pid == 0) {
        // Only async-signal-safe calls between fork and exec: the test has threads of its own.
        sigset_t none;
        // The child starts with no signals blocked, whatever the forking thread had blocked, so
        // signals sent with signal() reach it.
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // Any failure here, or of execv below, exits with 127, which wait reports as the status.
        if (::chdir(directory.c_str()) != 0 || ::dup2(in.read, 0) < 0 || ::dup2(out.write, 1) < 0 ||
            ::dup2(err.write, 2) < 0)
            ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in.read);
    ::close(out.write);
    ::close(err.write);
    // The input is a line or two: it fits in the pipe at once.
    if (!input.empty()) {
        // The result is ignored. Because SIGPIPE is ignored above, a child that has already ended
        // only makes this write fail, without ending the test.
        [[maybe_unused]] const ssize_t written = ::write(in.write, input.data(), input.size());
    }
    ::close(in.write);
    m_out = out.read;
    m_err = err.read;
}

ChildProcess::~ChildProcess()
{
    // m_pid is still set only if wait was never called. The child is then killed and reaped, and
    // its remaining output is drained for up to 5 s so the sanitizer check sees all of stderr.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        // It may have ended by itself before, on a sanitizer's report.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        // collect returns false only once both pipes are closed.
        while (Clock::now() < deadline && collect(deadline)) {
        }
        expectNoSanitizerReport(m_program, m_result.err);
    }
    for (int fd : {m_out, m_err})
        if (fd >= 0)
            ::close(fd);
}

bool ChildProcess::collect(Clock::time_point deadline)
{
    std::array<pollfd, 2> pipes{{{m_out, POLLIN, 0}, {m_err, POLLIN, 0}}};
    std::array<std::string*, 2> into{&m_result.out, &m_result.err};
    // Both pipes are closed, so there is nothing left to read.
    if (m_out < 0 && m_err < 0)
        return false;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    // Once the deadline has passed, the timeout is clamped to 0. A timeout or a poll error still
    // returns true; the callers' deadline checks end their loops.
    if (::poll(pipes.data(), pipes.size(), static_cast<int>(std::max<long>(0, left.count()))) <= 0)
        return true;
    for (std::size_t i = 0; i < pipes.size(); ++i) {
        // POLLHUP and POLLERR are included so that end of file is read, and the pipe is closed,
        // even when no data is left.
        if (pipes[i].fd < 0 || !(pipes[i].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        char buffer[4096];
        const ssize_t n = ::read(pipes[i].fd, buffer, sizeof buffer);
        if (n > 0) {
            into[i]->append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            ::close(pipes[i].fd);
            (i == 0 ? m_out : m_err) = -1;
        }
    }
    return true;
}

std::size_t ChildProcess::collectUntil(const std::string& stream, std::string_view text,
                                      std::size_t from, Clock::time_point deadline)
{
    std::size_t found = std::string::npos;
    // The search starts again from `from` on each pass, after collect has appended whatever
    // arrived.
    while ((found = stream.find(text, from)) == std::string::npos) {
        if (Clock::now() >= deadline || !collect(deadline))
            break;
    }
    return found;
}

std::string ChildProcess::readLine(std::chrono::milliseconds limit)
{
    const std::size_t newline = collectUntil(m_result.out, "\n", m_nextLine, Clock::now() + limit);
    // On a timeout, whatever text has no newline yet is returned and consumed. For example, with
    // stdout "ab\ncd" and m_nextLine 0, the first call returns "ab" and sets m_nextLine to 3; a
    // second call with nothing new returns "cd" and sets it to 5.
    const std::size_t end = newline == std::string::npos ? m_result.out.size() : newline;
    std::string line = m_result.out.substr(m_nextLine, end - m_nextLine);
    m_nextLine = newline == std::string::npos ? end : end + 1;
    return line;
}

bool ChildProcess::waitForError(std::string_view text, std::chrono::milliseconds limit)
{
    // The search starts at the beginning of stderr, so text that arrived earlier also counts.
    return collectUntil(m_result.err, text, 0, Clock::now() + limit) != std::string::npos;
}

void ChildProcess::signal(int number)
{
    ::kill(m_pid, number);
}

ChildResult ChildProcess::wait(std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline && collect(deadline)) {
    }
    // The pipes close a moment before the child can be reaped.
    int raw = 0;
    pid_t reaped = 0;
    // Polls waitpid every 5 ms until the child has been reaped or the deadline passes.
    while ((reaped = ::waitpid(m_pid, &raw, WNOHANG)) == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (reaped != m_pid) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &raw, 0);
        // -1 marks a child that had to be killed after the deadline, so the status becomes -1.
        raw = -1;
    }
    m_pid = -1;
    // A child that ended on a signal, rather than by exiting, also gets status -1.
    m_result.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    expectNoSanitizerReport(m_program, m_result.err);
    return m_result;
}

} // namespace kt57::test
