#pragma once
// The rules of a VFO page on its channel record: which lists and fields the mode and receive
// frequency enable, and the receive frequency commit. Steps and the transmit frequency follow
// the channel rules of ChannelRecord.h.

#include "ChannelRecord.h"

#include <string>
#include <string_view>

namespace kt57 {

// The Mode list is never enabled and the receive field always is.
struct VfoEnables {
    bool split = false;
    bool amStep = false;
    bool fmStep = false;
    bool clockShift = false;
    bool transmit = false;
};
VfoEnables vfoEnables(const ChannelData& vfo);

// A step chosen in its list: chooseAmStep and chooseFmStep (ChannelRecord.h) with the memory
// channels' classification. A typed transmit frequency: enterTransmitFrequency.

// A typed receive frequency (MHz text): classified as a VFO's (AM or FM, never WX); a new mode
// brings the mode defaults, and an AM frequency outside the split range clears Split.
void commitVfoReceive(ChannelData& vfo, std::string_view text, const BandRules& band);

// A frequency field's text: the displayed MHz value with three decimals.
std::string vfoFrequencyText(double mhz);

} // namespace kt57
