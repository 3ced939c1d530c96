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
    // Kills a child still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits until the standard error holds `text`; false if the child ended or `limit` passed.
    bool waitForError(std::string_view text, std::chrono::seconds limit);
    void signal(int number);
    // Waits for the child to end; after `limit` it is killed and the result says so (-1).
    ChildResult wait(std::chrono::seconds limit);

private:
    // Takes what the child wrote, waiting at most until `deadline`; false once both pipes closed.
    bool collect(std::chrono::steady_clock::time_point deadline);

    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
    ChildResult m_result;
};

} // namespace kt57::test
