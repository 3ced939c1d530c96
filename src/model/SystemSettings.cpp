/*
 * Moves the system parameters between the memory image and SystemSettings one field at a time. The
 * image keeps the current mode as four separate bits, but the struct keeps it as one number, so
 * load picks one set bit and store clears all four before setting one. Both directions pass the
 * mode through effectiveMode, so WX never survives without the weather band.
 */
#include "SystemSettings.h"

#include "ImageLayout.h"

namespace kt57 {

namespace {

int readCurrentMode(const MemoryImage& image)
{
    // The bits are tried in the order MR, Book MR, WX, so when an image holds more than one, the
    // first of these wins; with none set the mode is VFO.
    if (layout::readField(image, layout::kModeMrBit))
        return SystemSettings::ModeMr;
    if (layout::readField(image, layout::kModeBookMrBit))
        return SystemSettings::ModeBookMr;
    if (layout::readField(image, layout::kModeWxBit))
        return SystemSettings::ModeWx;
    return SystemSettings::ModeVfo;
}

layout::BitField modeBit(int mode)
{
    switch (mode) {
    case SystemSettings::ModeMr:
        return layout::kModeMrBit;
    case SystemSettings::ModeBookMr:
        return layout::kModeBookMrBit;
    case SystemSettings::ModeWx:
        return layout::kModeWxBit;
    // Any value outside 1..3 is written as the VFO bit.
    default:
        return layout::kModeVfoBit;
    }
}

// Without the weather band the radio has no WX mode to be in.
int effectiveMode(int mode, int weatherBand)
{
    return mode == SystemSettings::ModeWx && weatherBand == 0 ? SystemSettings::ModeVfo : mode;
}

} // namespace

void SystemSettings::load(const MemoryImage& image)
{
    vfoAB = layout::readField(image, layout::kVfoAB);
    emergencyMode = layout::readField(image, layout::kEmergencyMode);
    anlStatus = layout::readField(image, layout::kAnlStatus);
    dualWatch = layout::readField(image, layout::kDualWatch);
    // Pitch control and the reserved flag are not read from the image; both restart at 0 on every
    // load.
    pitchControl = 0;
    weatherBand = layout::readField(image, layout::kWeatherBand);
    txExpansion833k = layout::readField(image, layout::kTxExpansion833k);
    txExpansion = layout::readField(image, layout::kTxExpansion);
    receiveExpansion = layout::readField(image, layout::kReceiveExpansion);
    bookOnly = layout::readField(image, layout::kBookOnly);
    reserved = 0;
    // Read last because effectiveMode needs weatherBand: WX (3) with weatherBand 0 loads as VFO
    // (0).
    currentMode = effectiveMode(readCurrentMode(image), weatherBand);
}

void SystemSettings::store(MemoryImage& image) const
{
    layout::writeField(image, layout::kVfoAB, vfoAB);
    // Clearing all four first leaves exactly one mode bit set after the write below.
    for (layout::BitField bit : {layout::kModeVfoBit, layout::kModeMrBit, layout::kModeBookMrBit,
                                 layout::kModeWxBit})
        layout::writeField(image, bit, 0);
    layout::writeField(image, modeBit(effectiveMode(currentMode, weatherBand)), 1);
    layout::writeField(image, layout::kEmergencyMode, emergencyMode);
    layout::writeField(image, layout::kAnlStatus, anlStatus);
    layout::writeField(image, layout::kDualWatch, dualWatch);
    layout::writeField(image, layout::kReservedFlag, 0);
    layout::writeField(image, layout::kBookOnly, bookOnly);
    layout::writeField(image, layout::kReceiveExpansion, receiveExpansion);
    layout::writeField(image, layout::kTxExpansion833k, txExpansion833k);
    layout::writeField(image, layout::kTxExpansion, txExpansion);
    layout::writeField(image, layout::kWeatherBand, weatherBand);
}

} // namespace kt57
