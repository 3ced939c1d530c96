#pragma once
// The rules of a VFO page on its channel record: which lists and fields the mode and receive
// frequency enable, what choosing a step does, and the receive and transmit frequency commits.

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

// A step chosen in its list: the unit bits follow the step and the receive frequency is rounded
// onto the new grid (`channelRules`: the memory channels' classification, with the weather test);
// an AM step also rounds a split VFO's transmit frequency.
void chooseVfoAmStep(ChannelData& vfo, int amStep, const RecordRules& channelRules);
void chooseVfoFmStep(ChannelData& vfo, int fmStep, const RecordRules& channelRules);

// A typed receive frequency (MHz text): classified as a VFO's (AM or FM, never WX); a new mode
// brings the mode defaults, and an AM frequency outside the split range clears Split.
void commitVfoReceive(ChannelData& vfo, std::string_view text, const BandRules& band);
// A typed transmit frequency: counted in the receive frequency's AM unit, clamped and rounded.
void commitVfoTransmit(ChannelData& vfo, std::string_view text, const BandRules& band);

// A frequency field's text: the displayed MHz value with three decimals.
std::string vfoFrequencyText(double mhz);

} // namespace kt57
