#pragma once
// The radio in alignment mode: answers the live command frames (tune, readings, live levels,
// transmit on/off, adjustment words, leave).

#include "AdjustmentWords.h"
#include "Frames.h"
#include "RadioBehaviour.h"

#include <map>

namespace kt57 {

struct AlignmentStatus {
    int tunedChannel = -1;                           // absolute channel index, -1 before any '0'
    bool transmitting = false;                       // between '4' and '5'
    std::map<std::uint8_t, std::uint8_t> liveLevels;  // last level per live command byte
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
    const AlignmentStatus& status() const { return m_status; }

private:
    Answer acknowledge(Bytes reply = {}) const;

    const RadioBehaviour& m_behaviour;
    AdjustmentWords m_words;
    AlignmentStatus m_status;
};

} // namespace kt57
