/*
 * Plays the radio's side of the clone protocol as a state machine. receive routes each byte by the
 * current State, expire acts on the one pending deadline, and lineClosed ends whatever is in
 * progress. A read sends blocks from m_memory, one per acknowledgement. A write gathers blocks
 * into m_incoming and replaces m_memory only when the whole image has arrived. Alignment frames go
 * to m_alignment. Every way out of a session except a stored write goes through endSession, which
 * decides whether the session counts as completed and puts the radio back to sleep.
 */
#include "RadioResponder.h"

#include <algorithm>

namespace kt57 {

namespace {

constexpr std::uint8_t kReadRequest = 'p';
constexpr std::uint8_t kRadioReady = 'P';
constexpr std::uint8_t kWriteStart = 0x60;
constexpr std::uint8_t kAlignRequest = '6';
constexpr std::uint8_t kAlignHandshake = '0';
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kNormalWriteHeader = 0x21;
constexpr std::uint8_t kMaintenanceWriteHeader = 0x29;

// Frames carry kFrameStart bytes before their data. A stalled block is cut after kStallAfter,
// which is 64 of its 128 data bytes.
constexpr std::size_t kBlockSize = 128;
constexpr int kBlockCount = static_cast<int>(kImageSize / kBlockSize);
constexpr std::size_t kFrameStart = 3;  // header, L, block number
constexpr std::size_t kStallAfter = kBlockSize / 2;
constexpr std::uint8_t kShortLength = 2;

} // namespace

// m_alignment is built from m_behaviour, so m_behaviour must stay declared before m_alignment in
// the class to be initialized first.
RadioResponder::RadioResponder(const MemoryImage& memory, RadioBehaviour behaviour)
    : m_memory(memory), m_behaviour(behaviour), m_alignment(m_behaviour)
{
}

RadioStatus RadioResponder::status() const
{
    // The counters are stored, while the two alignment fields are filled in fresh on each call.
    RadioStatus status = m_counters;
    status.inAlignment = m_state == State::Aligning;
    status.alignment = m_alignment.status();
    return status;
}

Reaction RadioResponder::receive(std::uint8_t byte, SimClock::time_point now)
{
    Reaction reaction;
    // Inside a frame every byte value is data. Between alignment commands a read request
    // means the program has started over.
    if (m_state == State::Writing) {
        receiveWriteByte(byte, now, reaction);
        return reaction;
    }
    // Between frames (m_frame empty) a 'p' falls through to wakeRequest below, which ends the
    // alignment session before waking again.
    if (m_state == State::Aligning && (!m_frame.empty() || byte != kReadRequest)) {
        receiveAlignmentByte(byte, now, reaction);
        return reaction;
    }
    if (byte == kReadRequest) {
        wakeRequest(now, reaction);
        return reaction;
    }

    switch (m_state) {
    case State::Asleep:
    case State::Ready:
        if (byte == kWriteStart)
            startWrite(now);
        break;
    case State::Reading:
        // A refused read block drops back to Asleep with no event, so that read is neither
        // completed nor counted as a session.
        if (byte == kAck)
            acknowledgeReadBlock(now, reaction);
        else if (byte == kNak)
            m_state = State::Asleep;
        break;
    case State::ReadDone:
        if (byte == kWriteStart)
            startWrite(now);
        else if (byte == kAlignRequest && m_behaviour.alignmentMode)
            m_state = State::AlignEntry;
        break;
    // AlignEntry and AlignConfirm keep the sessionGrace deadline set when the read ended, so both
    // handshake bytes must arrive within it. Any other byte is ignored meanwhile.
    case State::AlignEntry:
        if (byte == kAlignHandshake) {
            reaction.answer.push_back(kRadioReady);
            m_state = State::AlignConfirm;
        }
        break;
    case State::AlignConfirm:
        if (byte == kAlignHandshake) {
            m_alignment.resetLiveState();
            m_state = State::Aligning;
            // Clearing the deadline leaves Aligning without a timeout until the first byte of a
            // command frame arrives.
            m_deadline.reset();
            reaction.events.push_back(RadioEvent::AlignmentEntered);
        }
        break;
    default:
        break;
    }
    return reaction;
}

Reaction RadioResponder::expire(SimClock::time_point now)
{
    Reaction reaction;
    // Nothing happens before the single pending deadline. The deadline is cleared before acting,
    // so a branch may set a new one.
    if (!m_deadline || now < *m_deadline)
        return reaction;
    m_deadline.reset();
    switch (m_state) {
    // The power-cycle delay passed with no further request, so the radio reports ready. The next
    // 'p', now in Ready, starts the read.
    case State::SwitchedOff:
        reaction.answer.push_back(kRadioReady);
        m_state = State::Ready;
        break;
    // An incomplete alignment frame is dropped, but alignment mode continues.
    case State::Aligning:
        m_frame.clear();
        break;
    // Writing is not a completed-session state, so endSession adds no SessionCompleted here.
    case State::Writing:
        reaction.events.push_back(RadioEvent::WriteFailed);
        endSession(reaction);
        break;
    // This covers ReadDone after sessionGrace and an unfinished alignment handshake, and both
    // count as completed sessions.
    default:
        endSession(reaction);
        break;
    }
    return reaction;
}

Reaction RadioResponder::lineClosed()
{
    Reaction reaction;
    endSession(reaction);
    return reaction;
}

void RadioResponder::endSession(Reaction& reaction)
{
    // Aligning first switches off a keyed transmitter and reports leaving, then falls through to
    // be counted like ReadDone and the handshake states. Every other state goes back to sleep with
    // nothing reported.
    switch (m_state) {
    case State::Aligning:
        if (m_alignment.status().transmitting) {
            m_alignment.stopTransmitting();
            reaction.events.push_back(RadioEvent::TransmitterOff);
        }
        reaction.events.push_back(RadioEvent::AlignmentLeft);
        [[fallthrough]];
    case State::ReadDone:
    case State::AlignEntry:
    case State::AlignConfirm:
        reaction.events.push_back(RadioEvent::SessionCompleted);
        ++m_counters.sessionsCompleted;
        break;
    default:
        break;
    }
    m_state = State::Asleep;
    m_deadline.reset();
    m_frame.clear();
}

void RadioResponder::wakeRequest(SimClock::time_point now, Reaction& reaction)
{
    ++m_counters.wakeRequests;
    // Ready means 'P' was already sent, so this request starts the read without ending anything.
    if (m_state == State::Ready) {
        startRead(reaction);
        return;
    }
    // A request in any other state ends the current session first, so a fresh wake-up after a
    // finished read counts that read as completed.
    endSession(reaction);
    switch (m_behaviour.wakeMode) {
    case WakeMode::PowerCycle:
        m_state = State::SwitchedOff;
        // Each further request moves the deadline forward by powerCycleDelay, so 'P' comes only
        // once requests pause that long.
        m_deadline = now + m_behaviour.powerCycleDelay;
        return;
    case WakeMode::Off:
        return;
    case WakeMode::Answer:
        break;
    }
    // m_requestsUnanswered survives endSession and is reset only by startRead. With answerAfter =
    // 3, requests one and two get kWakeNoise and the third starts the read.
    if (++m_requestsUnanswered >= m_behaviour.answerAfter)
        startRead(reaction);
    else
        reaction.answer.push_back(kWakeNoise);
}

void RadioResponder::startRead(Reaction& reaction)
{
    m_state = State::Reading;
    m_block = 0;
    m_requestsUnanswered = 0;
    // A read has no timeout: the radio waits for each acknowledgement for as long as it takes.
    m_deadline.reset();
    sendReadBlock(reaction);
}

void RadioResponder::sendReadBlock(Reaction& reaction)
{
    const BlockFaults& faults = m_behaviour.faults;
    // The silent and shortLength faults leave the radio Asleep, where the acknowledgements that
    // follow are ignored.
    if (atBlock(faults.silent)) {
        m_state = State::Asleep;
        return;
    }

    const auto number = static_cast<std::uint8_t>(m_block);
    if (atBlock(faults.shortLength)) {
        const std::uint8_t frame[] = {kReadHeader, kShortLength, number};
        appendChecksummed(reaction.answer, frame);
        m_state = State::Asleep;
        return;
    }

    // hardwareConfig goes into a copy made for each block, so m_memory keeps its own byte 7.
    MemoryImage reported = m_memory;
    if (m_behaviour.hardwareConfig)
        writeBits(reported, 7, 1, 2, *m_behaviour.hardwareConfig);
    Bytes frame = readBlockFrame(number, std::span(reported).subspan(m_block * kBlockSize, kBlockSize));
    // Raising the frame's last byte by one gives the badChecksum block its wrong checksum.
    if (atBlock(faults.badChecksum))
        ++frame.back();
    if (atBlock(faults.stall)) {
        // This keeps the header, L, the number and the first 64 data bytes (67 bytes in all) and
        // drops the rest of the frame.
        frame.resize(kFrameStart + kStallAfter);
        m_state = State::Asleep;
    }
    reaction.answer.insert(reaction.answer.end(), frame.begin(), frame.end());
}

void RadioResponder::acknowledgeReadBlock(SimClock::time_point now, Reaction& reaction)
{
    ++m_counters.blocksRead;
    // m_block advances only on an acknowledgement. After the last block the radio waits in
    // ReadDone, up to sessionGrace, for a write or the alignment entry.
    if (++m_block < kBlockCount) {
        sendReadBlock(reaction);
        return;
    }
    ++m_counters.readsCompleted;
    reaction.events.push_back(RadioEvent::ReadCompleted);
    m_state = State::ReadDone;
    m_deadline = now + m_behaviour.sessionGrace;
}

void RadioResponder::startWrite(SimClock::time_point now)
{
    m_state = State::Writing;
    m_block = 0;
    m_writeOffset = 0;
    // The write is assembled in a copy of the current memory, so an interrupted write leaves
    // m_memory as it was.
    m_incoming = m_memory;
    m_frame.clear();
    m_deadline = now + m_behaviour.frameTimeout;
}

bool RadioResponder::writtenBlockIsSound() const
{
    const std::uint8_t header = m_frame.lead();
    const std::uint8_t length = m_frame.count();
    // L counts the block number and one more byte besides the data, so the data length is L - 2; L
    // = 130 carries 128 bytes. Checking length >= 3 first stops L - 2 from wrapping and makes
    // body()[0] exist. The number must equal the count of blocks accepted so far, and the data
    // must fit in the image.
    return m_frame.checksumMatches() && (header == kNormalWriteHeader || header == kMaintenanceWriteHeader) &&
           length >= 3 && length - 2u <= kBlockSize && m_frame.body()[0] == static_cast<std::uint8_t>(m_block) &&
           m_writeOffset + (length - 2u) <= kImageSize;
}

void RadioResponder::receiveWriteByte(std::uint8_t byte, SimClock::time_point now, Reaction& reaction)
{
    // Every byte pushes the timeout forward, so only a pause of frameTimeout fails the write, not
    // a slow write overall.
    m_deadline = now + m_behaviour.frameTimeout;
    if (!m_frame.add(byte))
        return;

    const BlockFaults& faults = m_behaviour.faults;
    // A silent fault sends no answer at all, while a nak fault or an unsound block gets NAK.
    // Either way the write ends with memory unchanged.
    if (atBlock(faults.silent) || atBlock(faults.nak) || !writtenBlockIsSound()) {
        if (!atBlock(faults.silent))
            reaction.answer.push_back(kNak);
        reaction.events.push_back(RadioEvent::WriteFailed);
        endSession(reaction);
        return;
    }

    const auto data = m_frame.body().subspan(1);
    // A block may carry fewer than 128 bytes, and m_writeOffset advances by what each one held.
    std::copy(data.begin(), data.end(), m_incoming.begin() + static_cast<std::ptrdiff_t>(m_writeOffset));
    m_writeOffset += data.size();
    m_counters.lastWriteHeader = m_frame.lead();
    ++m_counters.blocksWritten;
    ++m_block;
    m_frame.clear();
    reaction.answer.push_back(kAck);

    // Only a whole image replaces memory. This path reports its own session end and goes to Asleep
    // without calling endSession.
    if (m_writeOffset == kImageSize) {
        m_memory = m_incoming;
        ++m_counters.writesStored;
        ++m_counters.sessionsCompleted;
        reaction.events.push_back(RadioEvent::WriteStored);
        reaction.events.push_back(RadioEvent::SessionCompleted);
        m_state = State::Asleep;
        m_deadline.reset();
    }
}

void RadioResponder::receiveAlignmentByte(std::uint8_t byte, SimClock::time_point now, Reaction& reaction)
{
    m_deadline = now + m_behaviour.frameTimeout;
    if (!m_frame.add(byte))
        return;
    // Events come from comparing the alignment status before and after the command, since the
    // answer holds only bytes and whether to leave.
    const AlignmentStatus before = m_alignment.status();
    const AlignmentResponder::Answer answer = m_alignment.answer(m_frame, m_memory);
    const AlignmentStatus& after = m_alignment.status();
    m_frame.clear();
    // There is no timeout between commands; the next frame's first byte starts one.
    m_deadline.reset();
    reaction.answer = answer.bytes;
    if (after.tunes != before.tunes)
        reaction.events.push_back(RadioEvent::ChannelTuned);
    if (after.wordsWritten != before.wordsWritten)
        reaction.events.push_back(RadioEvent::WordWritten);
    if (after.transmitting != before.transmitting)
        reaction.events.push_back(after.transmitting ? RadioEvent::TransmitterOn : RadioEvent::TransmitterOff);
    if (answer.leave)
        endSession(reaction);
}

} // namespace kt57
