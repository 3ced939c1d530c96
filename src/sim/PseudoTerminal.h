#pragma once
// The master side of a pseudo-terminal. The program under test opens the slave side as its
// serial port; the simulator reads and writes the master. The master's terminal settings are
// never touched: master and slave share them, and the port layer must set them itself.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kt57 {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Creates the pair; on failure `error` says why.
    bool open(std::string& error);
    int fd() const { return m_master; }
    const std::string& slavePath() const { return m_slavePath; }

    struct ReadResult {
        std::size_t count = 0;
        bool hungUp = false;  // no program holds the slave open any more
    };
    // Takes whatever the program has sent, without waiting.
    ReadResult read(std::span<std::uint8_t> buffer);
    // Writes the bytes, waiting up to `timeout` for room; what finds no room, or no reader,
    // is lost, as on a real line.
    void write(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout);

private:
    int m_master = -1;
    std::string m_slavePath;
};

} // namespace kt57
