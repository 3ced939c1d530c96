/*
 * Presents one VFO record as a page of seven controls, mapping each control id to a field of
 * m_vfo.channel. Lists and frequency fields edit that record through the channel and VFO rule
 * functions, with band limits drawn from the copied system settings, and every edit marks the page
 * changed. load and store pass the image to VfoSettings, which decodes and encodes the record.
 */
#include "VfoPage.h"

#include "ValueNames.h"
#include "VfoRules.h"

namespace kt57 {

namespace {

constexpr int kFrequencyLength = 7;

PageControl list(int id, const char* label, std::span<const char* const> items)
{
    PageControl control;
    control.id = id;
    control.label = label;
    control.items = listItems(items);
    return control;
}

PageControl frequencyField(int id, const char* label)
{
    PageControl control;
    control.id = id;
    control.label = label;
    control.kind = PageControl::Entry;
    control.filter = EntryFilter::Frequency;
    control.maxLength = kFrequencyLength;
    return control;
}

} // namespace

VfoPageRules::VfoPageRules(VfoSettings::Which which, const SystemSettings& system,
                           std::span<const std::int32_t> weatherHz)
    : m_ids(which == VfoSettings::VfoA ? kVfoAPageIds : kVfoBPageIds),
      m_vfo(which),
      m_system(system),
      m_weatherHz(weatherHz.begin(), weatherHz.end())
{
    // Only the first two mode names, AM and FM, are offered, because a VFO is never WX.
    const std::span<const char* const> modes(kChannelModeNames);
    m_controls = {
        list(m_ids.mode, "&Mode(FM/AM)", modes.first(2)),
        frequencyField(m_ids.receive, "&Receive Frequency"),
        frequencyField(m_ids.transmit, "&Transmit Frequency"),
        list(m_ids.split, "&Split", kSplitNames),
        list(m_ids.amStep, "&AM Step", kAmStepNames),
        list(m_ids.fmStep, "&FM Step", kFmStepNames),
        list(m_ids.clockShift, "&Clock Shift", kClockShiftNames),
    };
}

RecordRules VfoPageRules::channelRules() const
{
    return {RecordKind::Memory, bandRules(m_system), m_weatherHz};
}

bool VfoPageRules::shown(int) const
{
    return true;
}

bool VfoPageRules::enabled(int id) const
{
    // The enables depend only on the record's mode, receive frequency and Split, so they are
    // recomputed on each query.
    const VfoEnables enables = vfoEnables(m_vfo.channel);
    if (id == m_ids.receive)
        return true;
    if (id == m_ids.transmit)
        return enables.transmit;
    if (id == m_ids.split)
        return enables.split;
    if (id == m_ids.amStep)
        return enables.amStep;
    if (id == m_ids.fmStep)
        return enables.fmStep;
    if (id == m_ids.clockShift)
        return enables.clockShift;
    return false;  // the Mode list: the mode follows the receive frequency
}

int VfoPageRules::selection(int id) const
{
    const ChannelData& vfo = m_vfo.channel;
    if (id == m_ids.mode)
        return vfo.mode;
    if (id == m_ids.split)
        return vfo.split;
    if (id == m_ids.amStep)
        return vfo.amStep;
    if (id == m_ids.fmStep)
        return vfo.fmStep;
    if (id == m_ids.clockShift)
        return vfo.clockShift;
    // Returns -1 for the frequency fields and unknown ids, which have no list selection.
    return -1;
}

std::string VfoPageRules::text(int id) const
{
    if (id == m_ids.receive)
        return vfoFrequencyText(m_vfo.channel.rxMHz);
    if (id == m_ids.transmit)
        return vfoFrequencyText(m_vfo.channel.txMHz);
    return {};
}

void VfoPageRules::select(int id, int index)
{
    ChannelData& vfo = m_vfo.channel;
    // The Mode list has no branch here: it is disabled and changes only through the receive
    // frequency.
    if (id == m_ids.split)
        vfo.split = index;
    else if (id == m_ids.amStep)
        chooseAmStep(vfo, index, channelRules());
    else if (id == m_ids.fmStep)
        chooseFmStep(vfo, index, channelRules());
    else if (id == m_ids.clockShift)
        vfo.clockShift = index;
    // The page is marked changed even when the id matched no list.
    markChanged();
}

void VfoPageRules::commitText(int id, std::string_view text)
{
    // Receive goes through commitVfoReceive, which may change the mode and so what enabled()
    // reports next.
    if (id == m_ids.receive)
        commitVfoReceive(m_vfo.channel, text, bandRules(m_system));
    else if (id == m_ids.transmit)
        enterTransmitFrequency(m_vfo.channel, text, bandRules(m_system));
    markChanged();
}

void VfoPageRules::load(MemoryImage& image)
{
    // Uses the page's own copy of the system settings, taken at construction.
    m_vfo.load(image, m_system);
}

void VfoPageRules::store(MemoryImage& image)
{
    m_vfo.store(image, m_system);
}

} // namespace kt57
