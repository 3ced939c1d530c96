#pragma once
// A program run as a child process with its standard streams on pipes, for tests that must
// watch it while it runs or send it a signal.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace kt57::test {

struct ChildResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

class ChildProcess {
public:
    // Starts `program` with `arguments` in `folder`; `input` is its whole standard input.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& folder, const std::string& input = "");
    // Kills a child still running; a sanitizer's report it wrote fails the test.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of the standard output, without its newline; only what came (perhaps
    // nothing) if the child ended or `limit` passed first.
    std::string readLine(std::chrono::milliseconds limit);
    // Waits until the standard error holds `text`; false if the child ended or `limit` passed.
    bool waitForError(std::string_view text, std::chrono::milliseconds limit);
    void signal(int number);
    // Waits for the child to end; after `limit` it is killed and the result says so (-1).
    // The result holds all the child wrote, lines already read included. A sanitizer's report
    // on the child's standard error fails the test.
    ChildResult wait(std::chrono::milliseconds limit);

private:
    using Clock = std::chrono::steady_clock;

    // Takes what the child wrote, waiting at most until `deadline`; false once both pipes closed.
    bool collect(Clock::time_point deadline);
    // Collects until `stream` holds `text` at or after `from`: where it stands, or npos if the
    // child ended or `deadline` passed first.
    std::size_t collectUntil(const std::string& stream, std::string_view text, std::size_t from,
                             Clock::time_point deadline);

    std::string m_program;
    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
    std::size_t m_nextLine = 0;  // where in the standard output readLine goes on
    ChildResult m_result;
};

} // namespace kt57::test
