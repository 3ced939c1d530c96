#pragma once
// The program's end of the simulator's pseudo-terminal, opened and set raw with plain POSIX
// calls, as a serial port layer would.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace kt57::test {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Generous limit for anything the simulator should answer: it is never meant to be reached.
inline constexpr std::chrono::milliseconds kAnswerLimit = 5s;

class SlavePort {
public:
    explicit SlavePort(const std::string& path);
    ~SlavePort();
    SlavePort(const SlavePort&) = delete;
    SlavePort& operator=(const SlavePort&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    void close();

    void send(const Bytes& bytes);
    // Up to `count` bytes; fewer if `limit` passes first.
    Bytes receive(std::size_t count, std::chrono::milliseconds limit = kAnswerLimit);
    // Everything that arrives until the line has been quiet for `quiet`.
    Bytes receiveUntilQuiet(std::chrono::milliseconds quiet);
    // Sends the bytes one at a time, reading each one's echo before the next, as the program
    // does on the single-wire cable; returns the echoes.
    Bytes sendWithEcho(const Bytes& bytes);

private:
    int m_fd = -1;
};

} // namespace kt57::test
