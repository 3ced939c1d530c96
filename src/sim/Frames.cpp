/*
 * Builds the frames the radio sends and collects the ones it receives. All of them are checked
 * with checksum8, the low 8 bits of the byte sum.
 */
#include "Frames.h"

namespace kt57 {

std::uint8_t checksum8(std::span<const std::uint8_t> bytes)
{
    unsigned sum = 0;
    for (std::uint8_t byte : bytes)
        sum += byte;
    // For example, bytes 0xF0 and 0x20 sum to 0x110, which gives checksum 0x10.
    return static_cast<std::uint8_t>(sum);
}

void appendChecksummed(Bytes& out, std::span<const std::uint8_t> bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.push_back(checksum8(bytes));
}

Bytes readBlockFrame(std::uint8_t number, std::span<const std::uint8_t> data)
{
    Bytes body{kReadHeader, static_cast<std::uint8_t>(data.size() + 2), number};
    body.insert(body.end(), data.begin(), data.end());
    Bytes frame;
    appendChecksummed(frame, body);
    return frame;
}

Bytes replyFrame(std::uint8_t command, std::span<const std::uint8_t> data)
{
    Bytes frame{static_cast<std::uint8_t>(data.size() + 1)};
    frame.insert(frame.end(), data.begin(), data.end());
    // The command byte is added to the sum without being sent; the 8-bit cast keeps the total
    // modulo 256.
    frame.push_back(static_cast<std::uint8_t>(command + checksum8(frame)));
    return frame;
}

bool IncomingFrame::add(std::uint8_t byte)
{
    m_bytes.push_back(byte);
    // The frame needs the lead and count bytes first. With count C it ends after 2 + (C - 1) + 1
    // bytes, so C = 3 completes at byte 5. Count 0 is treated like count 1, a three-byte frame.
    return m_bytes.size() >= 2 && m_bytes.size() == 2 + bodySize() + 1;
}

std::size_t IncomingFrame::bodySize() const
{
    return count() > 0 ? count() - 1u : 0u;
}

std::span<const std::uint8_t> IncomingFrame::body() const
{
    return std::span<const std::uint8_t>(m_bytes).subspan(2, bodySize());
}

bool IncomingFrame::checksumMatches() const
{
    const std::span<const std::uint8_t> all(m_bytes);
    // Compares the last byte with the sum of every byte before it, lead and count included.
    return checksum8(all.first(all.size() - 1)) == all.back();
}

} // namespace kt57
