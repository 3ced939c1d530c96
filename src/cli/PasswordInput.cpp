#include "PasswordInput.h"

#include <csignal>
#include <cstdio>
#include <iterator>
#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace kt57 {

namespace {

// The terminal's settings before echo went off, for a signal handler to put back: a Ctrl+C at
// the prompt must not leave the user's shell without echo.
termios g_terminalBeforePrompt{};

extern "C" void restoreTerminalAndEnd(int signalNumber)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &g_terminalBeforePrompt);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// Turns echo off on standard input, a terminal, for as long as it lives.
class EchoOff {
public:
    EchoOff()
    {
        m_saved = tcgetattr(STDIN_FILENO, &g_terminalBeforePrompt) == 0;
        if (!m_saved)
            return;
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            m_previous[i] = std::signal(kEndingSignals[i], restoreTerminalAndEnd);
        termios quiet = g_terminalBeforePrompt;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        m_active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff()
    {
        if (!m_saved)
            return;
        if (m_active)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_terminalBeforePrompt);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            std::signal(kEndingSignals[i], m_previous[i]);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    static constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    void (*m_previous[std::size(kEndingSignals)])(int) = {};
    bool m_saved = false;
    bool m_active = false;
};

} // namespace

std::optional<std::string> readPassword(const std::string& prompt)
{
    std::string line;
    if (isatty(STDIN_FILENO)) {
        std::cerr << prompt << std::flush;
        bool read = false;
        {
            EchoOff quiet;
            read = static_cast<bool>(std::getline(std::cin, line));
        }
        std::cerr << '\n';
        if (!read)
            return std::nullopt;
    } else if (!std::getline(std::cin, line)) {
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace kt57
