/*
 * Holds the alignment dialog's state: the channels it can tune, the selected one, and the
 * adjustment values loaded from and stored to the memory image. An edit reaches the radio first,
 * by reading and rewriting its adjustment word, and is kept in m_values only after that succeeds.
 * A channel change stores pending values and reloads them, and end stores them once more before
 * leaving alignment mode. A live adjustment runs startLive, any number of setLive calls, then
 * finishLive or cancelLive.
 */
#include "AlignData.h"

#include "model/ProgramState.h"

namespace kt57 {

namespace {

constexpr int kAngleStep = 57;  // angle reading units per value step
constexpr int kAngleRoundUp = 28;

} // namespace

CAlignData::CAlignData(const ChannelTable& table, MemoryImage& image, const AlignLink& link)
    : m_table(table), m_image(image), m_link(link), m_channels(usableAlignChannels(table))
{
    // With no usable channel the values are still loaded, but commit, measure, startLive and
    // setLive refuse while m_unavailable is set.
    m_unavailable = m_channels.empty();
    if (!m_unavailable) {
        m_selection = 0;
        m_channel = m_channels.front();
    }
    loadValues();
}

const ChannelData& CAlignData::record() const
{
    return m_table.entries[m_channel];
}

std::string CAlignData::valueText(int item) const
{
    return alignValueText(value(item), m_unavailable);
}

void CAlignData::loadValues()
{
    m_values.load(m_image);
}

void CAlignData::storeValues()
{
    m_values.store(m_image);
}

bool CAlignData::changeChannel(int selection)
{
    // An out-of-range selection changes nothing and sends nothing.
    if (selection < 0 || selection >= static_cast<int>(m_channels.size()))
        return false;
    m_selection = selection;
    m_channel = m_channels[selection];
    // The selection counts as a change even if the radio refuses to tune, so end will still mark
    // the data changed.
    m_changed = true;
    const std::uint8_t index[] = {static_cast<std::uint8_t>(m_channel)};
    // A refused tune sets m_unavailable until a later tune succeeds; values are then neither
    // stored nor reloaded.
    if (SendAlignCommand(m_link, align::TuneChannel, index) != 0) {
        m_unavailable = true;
        return false;
    }
    m_unavailable = false;
    // Values edited since the last store go into the image before loadValues reads from it, so
    // they are not lost.
    if (m_valuesChanged) {
        storeValues();
        m_valuesChanged = false;
    }
    loadValues();
    return true;
}

bool CAlignData::commit(int item, long long value)
{
    if (m_unavailable)
        return false;
    // The value is clamped to the item's range before anything is sent. The kept value changes
    // only once the radio has taken it.
    const int clamped = clampToItem(item, value);
    if (!writeItem(item, clamped))
        return false;
    m_values.values[item] = clamped;
    m_valuesChanged = true;
    // An item with a tuning word also records the current channel's receive frequency as its
    // tuning point.
    if (kAlignItems[item].tuningWord != 0)
        writeTuningPoint(item - kTuningItemFirst);
    return true;
}

bool CAlignData::writeItem(int item, int value)
{
    const AlignItem& entry = kAlignItems[item];
    // Only the item's part of the word is replaced; the other bits come from the word just read
    // from the radio.
    std::uint16_t word = 0;
    return ReadAdjustmentWord(m_link, entry.word, word) &&
           WriteAdjustmentWord(m_link, entry.word, replaceWordPart(word, entry.part, value));
}

// The tuning point goes high half first into the item's two words; each word is read first and
// written only if that read succeeded. What reached the radio is kept, so the image mirrors it.
void CAlignData::writeTuningPoint(int tuningItem)
{
    const std::uint16_t firstWord = kAlignItems[kTuningItemFirst + tuningItem].tuningWord;
    // The point is the receive frequency in units of 10 Hz. 118.000 MHz gives 11,800,000, which is
    // 0x00B40DC0, written as 0x00B4 then 0x0DC0.
    const auto point = static_cast<std::uint32_t>(record().rxHz / 10);
    std::uint32_t& kept = m_values.tuningPoints[tuningItem];
    for (int half = 0; half < 2; ++half) {
        const int shift = half == 0 ? 16 : 0;
        const auto part = static_cast<std::uint16_t>(point >> shift);
        std::uint16_t current = 0;
        if (ReadAdjustmentWord(m_link, static_cast<std::uint16_t>(firstWord + half), current) &&
            WriteAdjustmentWord(m_link, static_cast<std::uint16_t>(firstWord + half), part))
            kept = (kept & ~(std::uint32_t{0xFFFF} << shift)) | std::uint32_t{part} << shift;
    }
}

void CAlignData::measure(int item)
{
    if (m_unavailable)
        return;
    const AlignItem& entry = kAlignItems[item];
    if (entry.action == AlignAction::Angle) {
        std::uint16_t angle = 0;
        if (ReadAngle(m_link, angle)) {
            // The angle is rounded to whole steps of 57. 200 is 3 steps with 29 over, which is
            // above 28, so it becomes 4.
            const int steps = angle / kAngleStep + (angle % kAngleStep > kAngleRoundUp ? 1 : 0);
            m_values.values[item] = static_cast<std::int8_t>(steps);
        }
        return;
    }
    std::vector<std::uint8_t> readings;
    // A reading set of the wrong size is ignored. Otherwise the item's reading byte goes through
    // commit just like a typed value.
    if (ReadLiveReadings(m_link, readings) && readings.size() == align::kLiveReadingsSize)
        commit(item, readings[static_cast<std::size_t>(entry.readingByte)]);
}

bool CAlignData::startLive(int item)
{
    if (m_unavailable)
        return false;
    const AlignItem& entry = kAlignItems[item];
    // A transmitting item first ends any live adjustment and starts transmission. Its level is
    // sent only if both are acknowledged. startLive returns true whenever the dialog is available,
    // whatever the radio answered.
    if (entry.transmits) {
        if (EndLiveAdjustment(m_link) && SendAlignCommand(m_link, align::StartTransmit) == 0)
            SetLiveLevel(m_link, entry.liveCommand, value(item));
    } else {
        SetLiveLevel(m_link, entry.liveCommand, value(item));
    }
    return true;
}

bool CAlignData::setLive(int item, int level)
{
    return !m_unavailable && SetLiveLevel(m_link, kAlignItems[item].liveCommand, level);
}

void CAlignData::finishLive(int item, int value)
{
    // The live adjustment is ended before the final value is written through commit.
    EndLiveAdjustment(m_link);
    commit(item, value);
}

void CAlignData::cancelLive(int item)
{
    // Cancelling a reference tuning first sends the kept value back to the radio, then ends the
    // adjustment.
    if (kAlignItems[item].liveCommand == align::ReferenceTuning)
        SetLiveLevel(m_link, align::ReferenceTuning, value(item));
    EndLiveAdjustment(m_link);
}

void CAlignData::end()
{
    // m_changed is set only by changeChannel.
    if (m_changed)
        g_bDataChanged = 1;
    storeValues();
    LeaveAlignmentMode(m_link);
}

void CAlignData::abandon()
{
    // Abandoning ends any live adjustment and leaves alignment mode without storing values into
    // the image.
    EndLiveAdjustment(m_link);
    LeaveAlignmentMode(m_link);
}

void LeaveAlignmentMode(const AlignLink& link)
{
    // The answer to the leave command is not checked.
    SendAlignCommand(link, align::LeaveAlignment);
}

} // namespace kt57
