/*
 * Builds alignment-mode command frames, sends them through the port, and reads the radio's
 * acknowledgement and reply frames. SendAlignCommand sends and waits for the answer;
 * ReadAlignReply takes the reply frame that follows. QueryAlign calls the two in that order, and
 * the word and angle helpers build on it. Time-outs are retried a fixed number of times, and after
 * a success the link's delay paces the next command.
 */
#include "AlignCommands.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <numeric>

namespace kt57 {

namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kAck = 0x06;
constexpr int kAnswerAttempts = 5;
constexpr std::size_t kReadChunk = 16;
constexpr std::size_t kWordReplySize = 2;  // N = 3
constexpr int kEndAttempts = 2;

// ReceiveByte, tried again while it times out.
LinkResult receivePatiently(CCommPort& port, std::uint8_t& byte)
{
    // Only time-outs are retried, up to kAnswerAttempts reads; any other failure ends the loop at
    // once.
    LinkResult result = LINK_TIMEOUT;
    for (int attempt = 0; attempt < kAnswerAttempts && result == LINK_TIMEOUT; ++attempt)
        result = port.ReceiveByte(byte);
    return result;
}

// The reply's data in chunks of 16 bytes, the whole read tried again while it times out.
bool receiveData(CCommPort& port, std::vector<std::uint8_t>& data)
{
    LinkResult result = LINK_TIMEOUT;
    for (int attempt = 0; attempt < kAnswerAttempts && result == LINK_TIMEOUT; ++attempt) {
        result = LINK_OK;
        // A time-out in any chunk restarts the read from the first chunk. A 20-byte reply is read
        // as 16 bytes then 4.
        for (std::size_t done = 0; done < data.size() && result == LINK_OK; done += kReadChunk)
            result = port.ReceiveBlock(data.data() + done, std::min(kReadChunk, data.size() - done));
    }
    return result == LINK_OK;
}

std::array<std::uint8_t, 2> bigEndian(std::uint16_t value)
{
    // High byte first: 0x1234 gives {0x12, 0x34}.
    return {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

bool readWordReply(const AlignLink& link, std::uint8_t command, std::span<const std::uint8_t> sent,
                   std::uint16_t& value)
{
    std::vector<std::uint8_t> reply;
    // A reply with anything but two data bytes counts as failure and leaves `value` unchanged.
    if (!QueryAlign(link, command, sent, reply) || reply.size() != kWordReplySize)
        return false;
    value = static_cast<std::uint16_t>(reply[0] << 8 | reply[1]);
    return true;
}

} // namespace

int SendAlignCommand(const AlignLink& link, std::uint8_t command, std::span<const std::uint8_t> data)
{
    CCommPort& port = link.port;
    // N is the data length plus one, so one data byte gives N = 2.
    const auto count = static_cast<std::uint8_t>(data.size() + 1);
    std::vector<std::uint8_t> frame{command, count};
    frame.insert(frame.end(), data.begin(), data.end());
    // The checksum is the low byte of the sum of the command, N and the data. Command 0x10, N 2,
    // data 0x05 gives 0x17; a sum of 0x1A3 sends 0xA3.
    frame.push_back(static_cast<std::uint8_t>(std::accumulate(frame.begin(), frame.end(), 0u)));

    // Both buffers are emptied first, so stale bytes are not taken as this command's answer.
    port.PurgeTransmit();
    port.PurgeReceive();
    for (const std::uint8_t byte : frame)
        if (port.SendByte(byte) != 0)
            return 1;

    int result = 2;
    // Time-outs are waited out for up to kAnswerAttempts reads. The first byte that arrives
    // decides: 0 for the acknowledgement or the command byte, 1 for any other byte or a port
    // error. The result stays 2 only if every read timed out.
    for (int attempt = 0; attempt < kAnswerAttempts; ++attempt) {
        std::uint8_t answer = 0;
        const LinkResult received = port.ReceiveByte(answer);
        if (received == LINK_TIMEOUT)
            continue;
        result = received == LINK_OK && (answer == kAck || answer == command) ? 0 : 1;
        break;
    }
    // The pause after an acknowledged command is longer for StartTransmit. A refused or unanswered
    // command returns without pausing.
    if (result == 0)
        link.delay.wait(command == align::StartTransmit ? 100ms : 25ms);
    return result;
}

bool ReadAlignReply(const AlignLink& link, std::uint8_t command, std::vector<std::uint8_t>& data)
{
    CCommPort& port = link.port;
    std::uint8_t count = 0;
    // An N of zero cannot carry N - 1 data bytes, so the read fails.
    if (receivePatiently(port, count) != LINK_OK || count == 0)
        return false;
    data.assign(count - 1u, 0);
    if (!receiveData(port, data))
        return false;
    std::uint8_t checksum = 0;
    // Command 0x10, N 3 and data 0x01 0x02 sum to 0x16. Only the low byte of the sum is compared
    // with the checksum.
    const unsigned sum = std::accumulate(data.begin(), data.end(), unsigned{command} + count);
    if (receivePatiently(port, checksum) != LINK_OK || checksum != (sum & 0xFF))
        return false;
    // After a good frame the link pauses, then discards whatever else arrived.
    link.delay.wait(25ms);
    port.PurgeReceive();
    return true;
}

bool QueryAlign(const AlignLink& link, std::uint8_t command, std::span<const std::uint8_t> sent,
                std::vector<std::uint8_t>& reply)
{
    return SendAlignCommand(link, command, sent) == 0 && ReadAlignReply(link, command, reply);
}

bool ReadAdjustmentWord(const AlignLink& link, std::uint16_t address, std::uint16_t& value)
{
    return readWordReply(link, align::ReadWord, bigEndian(address), value);
}

bool WriteAdjustmentWord(const AlignLink& link, std::uint16_t address, std::uint16_t value)
{
    const auto a = bigEndian(address);
    const auto v = bigEndian(value);
    const std::uint8_t sent[] = {a[0], a[1], v[0], v[1]};
    std::uint16_t echoed = 0;
    // The radio answers with a word reply; only its arrival is checked, and its value is dropped.
    return readWordReply(link, align::WriteWord, sent, echoed);
}

bool ReadLiveReadings(const AlignLink& link, std::vector<std::uint8_t>& readings)
{
    link.delay.wait(150ms);
    return QueryAlign(link, align::LiveReadings, {}, readings);
}

bool ReadAngle(const AlignLink& link, std::uint16_t& angle)
{
    return readWordReply(link, align::AngleReading, {}, angle);
}

bool SetLiveLevel(const AlignLink& link, std::uint8_t command, int level)
{
    // Only the low byte of `level` is sent: 300 goes as 44.
    const std::uint8_t data[] = {static_cast<std::uint8_t>(level)};
    return SendAlignCommand(link, command, data) == 0;
}

bool EndLiveAdjustment(const AlignLink& link)
{
    // Stops at the first acknowledged attempt; false only when both attempts fail.
    for (int attempt = 0; attempt < kEndAttempts; ++attempt)
        if (SendAlignCommand(link, align::EndLiveAdjustment) == 0)
            return true;
    return false;
}

} // namespace kt57
