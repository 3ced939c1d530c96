/*
 * Checks each whole command frame for its checksum and for the data size its command byte needs,
 * then acts on it. Tune, transmit and live level commands update the AlignmentStatus. Word
 * commands go through AdjustmentWords into the memory image. liveReadings builds its answer from
 * the behaviour's base readings and that status. An accepted command answers ACK, in some cases
 * followed by a reply frame; any other frame gets a lone NAK.
 */
#include "AlignmentResponder.h"

#include "model/AlignCommandBytes.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace kt57 {

namespace {

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;
constexpr int kMrChannelCount = 150;

using namespace align;

std::uint16_t bigEndian(std::uint8_t high, std::uint8_t low)
{
    return static_cast<std::uint16_t>(high << 8 | low);
}

Bytes wordBytes(std::uint16_t word)
{
    return {static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)};
}

// Number of data bytes each command carries; empty for a command the radio does not know.
std::optional<std::size_t> dataSize(std::uint8_t command)
{
    switch (command) {
    case LiveReadings:
    case StartTransmit:
    case EndLiveAdjustment:
    case LeaveAlignment:
    case AngleReading:
        return 0;
    case TuneChannel:
    case TransmitPower:
    case ModulationLevel:
    case ReferenceTuning:
    case SidetoneLevel:
    case ReceiveTuning:
        return 1;
    case ReadWord:
        return 2;
    case WriteWord:
        return 4;
    default:
        return std::nullopt;
    }
}

} // namespace

AlignmentResponder::AlignmentResponder(const RadioBehaviour& behaviour) : m_behaviour(behaviour) {}

// Returns `otherwise` until the command has stored a level.
std::uint8_t AlignmentResponder::liveLevel(std::uint8_t command, std::uint8_t otherwise) const
{
    const auto level = m_status.liveLevels.find(command);
    return level == m_status.liveLevels.end() ? otherwise : level->second;
}

std::array<std::uint8_t, 6> AlignmentResponder::liveReadings() const
{
    std::array<std::uint8_t, 6> readings = m_behaviour.liveReadings;
    // Before any tune the channel is -1, and clamping it to 0 leaves bytes 0 and 3 at their base
    // values. After tuning channel 5, a base byte 0 of 10 reads 15.
    const int channel = std::max(m_status.tunedChannel, 0);
    readings[0] = static_cast<std::uint8_t>(readings[0] + channel);
    readings[3] = static_cast<std::uint8_t>(readings[3] + channel);
    // When not transmitting, bytes 1 and 2 keep their base values even if levels were set.
    if (m_status.transmitting) {
        readings[1] = liveLevel(TransmitPower, readings[1]);
        readings[2] = liveLevel(ModulationLevel, readings[2]);
    }
    readings[4] = liveLevel(ReceiveTuning, readings[4]);
    readings[5] = liveLevel(ReferenceTuning, readings[5]);
    return readings;
}

AlignmentResponder::Answer AlignmentResponder::acknowledge(Bytes reply) const
{
    reply.insert(reply.begin(), kAck);
    return {std::move(reply), false};
}

AlignmentResponder::Answer AlignmentResponder::answer(const IncomingFrame& command, MemoryImage& memory)
{
    const Answer refuse{{kNak}, false};
    const std::uint8_t code = command.lead();
    const auto data = command.body();
    // An unknown command byte gives an empty size, which never equals the body size. Such a frame
    // is refused here, so the switch's default branch only ever sees live level commands.
    if (!command.checksumMatches() || dataSize(code) != data.size())
        return refuse;

    switch (code) {
    case TuneChannel:
        // Channels count from 0, so 150 and above are refused, as is the channel the behaviour
        // marks as refused. On refusal the tuned channel stays as it was.
        if (data[0] >= kMrChannelCount || m_behaviour.refusedTune == data[0])
            return refuse;
        m_status.tunedChannel = data[0];
        ++m_status.tunes;
        return acknowledge();
    case LiveReadings:
        return acknowledge(replyFrame(code, liveReadings()));
    case StartTransmit:
        m_status.transmitting = true;
        return acknowledge();
    case EndLiveAdjustment:
        m_status.transmitting = false;
        return acknowledge();
    // Leaving also ends any transmission, and `leave` tells the caller that the session is over.
    case LeaveAlignment: {
        m_status.transmitting = false;
        Answer answer = acknowledge();
        answer.leave = true;
        return answer;
    }
    case AngleReading:
        return acknowledge(replyFrame(code, wordBytes(m_behaviour.angleReading)));
    case ReadWord:
        // The address arrives high byte first. An address outside the 64 words is NAKed.
        if (const auto word = m_words.read(memory, bigEndian(data[0], data[1])))
            return acknowledge(replyFrame(code, wordBytes(*word)));
        return refuse;
    case WriteWord: {
        // The data is address high, address low, value high, value low. The reply echoes the
        // stored value.
        const std::uint16_t word = bigEndian(data[2], data[3]);
        const std::uint16_t address = bigEndian(data[0], data[1]);
        if (!m_words.write(memory, address, word))
            return refuse;
        ++m_status.wordsWritten;
        m_status.lastWordAddress = address;
        m_status.lastWordValue = word;
        return acknowledge(replyFrame(code, wordBytes(word)));
    }
    default:  // the live level commands
        m_status.liveLevels[code] = data[0];
        return acknowledge();
    }
}

} // namespace kt57
