#pragma once
// The radio in alignment mode: answers the live command frames (tune, readings, live levels,
// transmit on/off, adjustment words, leave).

#include "AdjustmentWords.h"
#include "Frames.h"
#include "RadioBehaviour.h"

#include <array>
#include <map>

namespace kt57 {

struct AlignmentStatus {
    int tunedChannel = -1;                           // absolute channel index, -1 before any '0'
    int tunes = 0;                                   // channel changes accepted
    bool transmitting = false;                       // between '4' and '5' (or '6')
    std::map<std::uint8_t, std::uint8_t> liveLevels;  // last level per live command byte
    int wordsWritten = 0;
    std::uint16_t lastWordAddress = 0;               // the last word written, and its value
    std::uint16_t lastWordValue = 0;
};

class AlignmentResponder {
public:
    explicit AlignmentResponder(const RadioBehaviour& behaviour);

    struct Answer {
        Bytes bytes;         // 0x06 and any reply frame, or 0x15
        bool leave = false;  // the command was '6'
    };
    Answer answer(const IncomingFrame& command, MemoryImage& memory);

    // Entering alignment mode starts from a radio that is neither tuned nor transmitting.
    void resetLiveState() { m_status = {}; }
    // The link to the computer is gone: whatever the radio was sending stops.
    void stopTransmitting() { m_status.transmitting = false; }
    const AlignmentStatus& status() const { return m_status; }

    // The live readings as the radio measures them now. Byte 0 (VOR level) and byte 3 (squelch
    // level) rise by one for every channel above the first; bytes 1 and 2 show the transmit
    // power and modulation levels while transmitting, bytes 4 and 5 the receive and reference
    // tuning levels, once they have been set.
    std::array<std::uint8_t, 6> liveReadings() const;

private:
    Answer acknowledge(Bytes reply = {}) const;
    std::uint8_t liveLevel(std::uint8_t command, std::uint8_t otherwise) const;

    const RadioBehaviour& m_behaviour;
    AdjustmentWords m_words;
    AlignmentStatus m_status;
};

} // namespace kt57
