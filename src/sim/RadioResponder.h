#pragma once
// The simulated radio's side of the clone protocol, byte by byte and free of any I/O: it takes
// each byte the computer sends and the passing of time, and says what the radio answers.
// Wake-up, the 32-block read, the 32-block write and the alignment mode live here.

#include "AlignmentResponder.h"
#include "Frames.h"
#include "RadioBehaviour.h"
#include "model/MemoryImage.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace kt57 {

using SimClock = std::chrono::steady_clock;

enum class RadioEvent {
    ReadCompleted,     // the computer acknowledged the last read block
    WriteStored,       // all written blocks arrived and are now the radio's memory
    WriteFailed,       // a write ended early (block refused or unanswered, computer stopped); memory unchanged
    AlignmentEntered,
    AlignmentLeft,
    ChannelTuned,      // alignment mode: the radio tuned to another channel
    TransmitterOn,     // alignment mode: the transmitter was keyed for a measurement
    TransmitterOff,
    WordWritten,       // alignment mode: an adjustment word was written
    SessionCompleted,  // an Upload, Download or alignment session came to a sound end
};

struct Reaction {
    Bytes answer;  // what the radio sends, in order
    std::vector<RadioEvent> events;
};

struct RadioStatus {
    int wakeRequests = 0;   // read requests 'p' received
    int blocksRead = 0;     // read blocks the computer acknowledged
    int blocksWritten = 0;  // written blocks the radio accepted
    int readsCompleted = 0;
    int writesStored = 0;
    int sessionsCompleted = 0;
    std::uint8_t lastWriteHeader = 0;  // header byte of the last accepted written block
    bool inAlignment = false;
    AlignmentStatus alignment;
};

class RadioResponder {
public:
    RadioResponder(const MemoryImage& memory, RadioBehaviour behaviour);
    RadioResponder(const RadioResponder&) = delete;
    RadioResponder& operator=(const RadioResponder&) = delete;

    // One byte from the computer, as the radio hears it.
    Reaction receive(std::uint8_t byte, SimClock::time_point now);
    // When the radio next acts on its own, if it will.
    std::optional<SimClock::time_point> deadline() const { return m_deadline; }
    // Called once the deadline has passed.
    Reaction expire(SimClock::time_point now);
    // The computer closed the port: whatever was going on is over.
    Reaction lineClosed();

    const MemoryImage& memory() const { return m_memory; }
    RadioStatus status() const;

private:
    enum class State {
        Asleep,        // normal radio operation; listens for read requests and writes
        SwitchedOff,   // being switched off and on by the user (power-cycle wake-up)
        Ready,         // sent 'P'; waits for 0x20 and the request that starts the read
        Reading,       // sent a read block; waits for its acknowledgement
        ReadDone,      // read complete; a write or the alignment entry may follow
        Writing,       // receiving written blocks
        AlignEntry,    // got '6'; waits for the '0' handshake
        AlignConfirm,  // answered '0' with 'P'; waits for the confirming '0'
        Aligning,      // serving alignment command frames
    };

    void wakeRequest(SimClock::time_point now, Reaction& reaction);
    void startRead(Reaction& reaction);
    // Sends block m_block, or as much of it as the faults allow.
    void sendReadBlock(Reaction& reaction);
    void acknowledgeReadBlock(SimClock::time_point now, Reaction& reaction);
    void startWrite(SimClock::time_point now);
    void receiveWriteByte(std::uint8_t byte, SimClock::time_point now, Reaction& reaction);
    bool writtenBlockIsSound() const;
    void receiveAlignmentByte(std::uint8_t byte, SimClock::time_point now, Reaction& reaction);
    // Ends whatever the radio was doing and returns it to sleep, reporting a session that ended well.
    void endSession(Reaction& reaction);
    bool atBlock(const std::optional<int>& faultBlock) const { return faultBlock == m_block; }

    MemoryImage m_memory;
    const RadioBehaviour m_behaviour;
    AlignmentResponder m_alignment;
    RadioStatus m_counters;

    State m_state = State::Asleep;
    std::optional<SimClock::time_point> m_deadline;
    int m_requestsUnanswered = 0;
    int m_block = 0;  // read: block awaiting acknowledgement; write: block expected next
    std::size_t m_writeOffset = 0;
    MemoryImage m_incoming{};  // the image being written, stored only when whole
    IncomingFrame m_frame;
};

} // namespace kt57
