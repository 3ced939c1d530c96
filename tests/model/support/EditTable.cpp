/*
 * Builds channel records and settings for the edit-rule tests. amChannel sets the step's unit bits
 * and then rounds the receive frequency to that step's grid. fmChannel and splitChannel's transmit
 * side take the frequencies unrounded. editTable fills every entry with an AM channel and then
 * overwrites the WEATHER group. PrintTo gives readable gtest failure output.
 */
#include "EditTable.h"

#include "model/ChannelRecord.h"
#include "model/Frequency.h"

namespace kt57::test {

ChannelTable editTable()
{
    ChannelTable table;
    // Every entry gets the same 118 MHz AM channel first, so that no slot keeps a default record.
    for (int i = 0; i < kChannelCount; ++i)
        table.entries[static_cast<std::size_t>(i)] = amChannel(118000000);
    for (int i = 0; i < kGroupSize[GroupWeather]; ++i) {
        ChannelData& weather = table.entries[static_cast<std::size_t>(kWx1 + i)];
        weather.mode = ModeWx;
        // WEATHER channel i sits 25 kHz above the one before it, for example i = 2 gives 162450000
        // Hz.
        weather.rxHz = 162400000 + 25000 * i;
        weather.rxMHz = displayMHz(weather.rxHz);
    }
    return table;
}

ChannelData amChannel(std::int32_t rxHz, int amStep)
{
    ChannelData channel;
    channel.amStep = amStep;
    applyAmStepUnits(channel);
    // The 8.33 step rounds through roundTo833, and every other AM step rounds to the 25 kHz grid;
    // 118000000 is already on the grid and stays.
    const RoundedFrequency rx = amStep == AmStep833 ? roundTo833(rxHz) : roundToGrid(rxHz, 25000);
    channel.rxHz = rx.hz;
    channel.rxMHz = rx.displayMHz;
    return channel;
}

ChannelData fmChannel(std::int32_t rxHz, int fmStep)
{
    ChannelData channel;
    channel.mode = ModeFm;
    channel.fmStep = fmStep;
    applyFmStepUnits(channel);
    // FM receive frequencies are not rounded, so callers must pass one that is valid for the step.
    channel.rxHz = rxHz;
    channel.rxMHz = displayMHz(rxHz);
    return channel;
}

ChannelData splitChannel(std::int32_t rxHz, std::int32_t txHz)
{
    ChannelData channel = amChannel(rxHz);
    channel.split = 1;
    // Only the receive frequency went through amChannel's rounding; the transmit frequency is
    // stored as given.
    channel.txHz = txHz;
    channel.txMHz = displayMHz(txHz);
    return channel;
}

SystemSettings bandSettings(bool weatherBand, bool receiveExpansion)
{
    SystemSettings system;
    system.weatherBand = weatherBand ? 1 : 0;
    system.receiveExpansion = receiveExpansion ? 1 : 0;
    return system;
}

} // namespace kt57::test

namespace kt57 {

// Declared in kt57 so that gtest finds it by argument-dependent lookup. The three unit fields and
// the four flags print back to back, without separators.
void PrintTo(const ChannelData& c, std::ostream* out)
{
    *out << "{mode " << c.mode << ", amStep " << c.amStep << ", fmStep " << c.fmStep << ", units " << c.amRxUnit
         << c.fmRxUnit << c.txUnit << ", flags " << c.clockShift << c.tagDisplay << c.skip << c.split << ", tag \""
         << c.tag << "\", rx " << c.rxHz << " (" << c.rxMHz << "), tx " << c.txHz << " (" << c.txMHz << "), empty "
         << c.empty << "}";
}

} // namespace kt57
