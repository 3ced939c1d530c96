#pragma once
// Frames on the clone cable. Everything the computer sends in frames has one shape: a lead byte,
// a count C, C - 1 further bytes, then the 8-bit sum of all bytes before it. A written block is
// header, L, block number, data; an alignment command is command, N, data.

#include <cstdint>
#include <span>
#include <vector>

namespace kt57 {

using Bytes = std::vector<std::uint8_t>;

// The header the radio puts on every read block; the first one doubles as its wake-up answer.
inline constexpr std::uint8_t kReadHeader = 0x20;

std::uint8_t checksum8(std::span<const std::uint8_t> bytes);

// Appends `bytes` followed by their checksum.
void appendChecksummed(Bytes& out, std::span<const std::uint8_t> bytes);

// A read block as the radio sends it: header 0x20, L, block number, data, checksum.
Bytes readBlockFrame(std::uint8_t number, std::span<const std::uint8_t> data);

// The reply frame of an alignment command: N, data, checksum. The command byte is not sent
// again but counts in the checksum.
Bytes replyFrame(std::uint8_t command, std::span<const std::uint8_t> data);

class IncomingFrame {
public:
    // Adds the next byte; true once the frame is whole.
    bool add(std::uint8_t byte);
    bool empty() const { return m_bytes.empty(); }
    void clear() { m_bytes.clear(); }

    std::uint8_t lead() const { return m_bytes[0]; }
    std::uint8_t count() const { return m_bytes[1]; }
    // The C - 1 bytes between the count and the checksum.
    std::span<const std::uint8_t> body() const;
    bool checksumMatches() const;

private:
    std::size_t bodySize() const;

    Bytes m_bytes;
};

} // namespace kt57
