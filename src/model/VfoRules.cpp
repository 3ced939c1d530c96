/*
 * Decides which VFO controls a record's mode and frequency enable, and commits a typed receive
 * frequency.
 */
#include "VfoRules.h"

#include "Frequency.h"
#include "TextFormat.h"

namespace kt57 {

VfoEnables vfoEnables(const ChannelData& vfo)
{
    VfoEnables enables;
    enables.clockShift = true;
    if (vfo.mode != ModeAm) {
        enables.fmStep = true;
        return enables;
    }
    enables.amStep = true;
    // For example, AM with Split set to 1 enables the transmit field only while rxHz is inside the
    // split range.
    enables.split = inSplitRange(vfo.rxHz);
    enables.transmit = enables.split && vfo.split == 1;
    return enables;
}

void commitVfoReceive(ChannelData& vfo, std::string_view text, const BandRules& band)
{
    vfo.rxHz = mhzTextToHz(text);
    classifyChannel(vfo, RecordRules{RecordKind::Vfo, band, {}});
    // Clearing Split here keeps a disabled Split list from holding 1.
    if (!inSplitRange(vfo.rxHz))
        vfo.split = 0;
}

std::string vfoFrequencyText(double mhz)
{
    return printfText("%.3f", mhz);
}

} // namespace kt57
