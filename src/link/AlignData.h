#pragma once
// CAlignData: what the Alignment dialog works on while the radio is in alignment mode: the MR
// GROUP channel the radio is tuned to, the 16 item values, and whether the radio is available.
// Values reach the radio at once, word by word; they reach the image only when stored.

#include "AlignCommands.h"

#include "model/AlignmentItems.h"

#include <string>
#include <string_view>
#include <vector>

namespace kt57 {

class CAlignData {
public:
    // Offers the usable channels of `table`'s MR GROUP and shows the first; with none the radio
    // is unavailable from the start. The values are loaded from `image`.
    CAlignData(const ChannelTable& table, MemoryImage& image, const AlignLink& link);

    // The channel list: absolute indexes of the usable MR GROUP channels.
    const std::vector<int>& channels() const { return m_channels; }
    int selection() const { return m_selection; }
    const ChannelData& record() const;
    // True when no channel is usable or the radio refused the last channel change: every value
    // shows "Error" and no command but the ending ones is sent.
    bool unavailable() const { return m_unavailable; }
    // A value was written to the radio since the values were last stored in the image.
    bool valuesChanged() const { return m_valuesChanged; }
    int value(int item) const { return m_values.values[item]; }
    std::uint32_t tuningPoint(int t) const { return m_values.tuningPoints[t]; }
    // "%d" of the item's value, or "Error".
    std::string valueText(int item) const;

    void storeValues();

    // Tunes the radio to entry `selection` of the list ('0'). Success stores changed values
    // and reloads them all; a refusal makes the radio unavailable. Either way the dialog counts
    // as changed. False when refused.
    bool changeChannel(int selection);

    // Writes `value`, clamped into the item's range, into the radio: its word is read, the
    // item's part replaced and the word written back; only then is the value kept. Items 10 and
    // 11 then also write the tuning point, the shown channel's receive frequency / 10, into
    // their two words. False when nothing was written.
    bool commit(int item, long long value);
    bool commitText(int item, std::string_view text) { return commit(item, leadingInteger(text)); }

    // ADJ of a measured item (0..3, 7): the radio's live reading becomes the value. ADJ of the
    // angle (8): the live angle is shown, nothing is written.
    void measure(int item);

    // A slider item's live setting: start with the stored value ('5', '4' and the level for a
    // transmitting item; the level alone otherwise). False when the radio is unavailable.
    bool startLive(int item);
    bool setLive(int item, int level);
    // Ends the live setting ('5') and commits `value`.
    void finishLive(int item, int value);
    // Ends the live setting without a change: the reference tuning goes back to its stored
    // value, then '5'.
    void cancelLive(int item);

    // The dialog was changed: a channel was picked or a typed value confirmed by leaving it.
    void markChanged() { m_changed = true; }
    bool changed() const { return m_changed; }
    // OK or the close box: a changed dialog sets g_bDataChanged, the values go into the image
    // and the radio leaves alignment mode ('6').
    void end();
    // Esc, or the program closing: the image keeps what it had; the radio ends any running
    // measurement ('5') and leaves alignment mode ('6').
    void abandon();

private:
    void loadValues();
    bool writeItem(int item, int value);
    void writeTuningPoint(int tuningItem);

    const ChannelTable& m_table;
    MemoryImage& m_image;
    AlignLink m_link;
    std::vector<int> m_channels;
    int m_selection = -1;
    int m_channel = 0;
    bool m_unavailable = false;
    bool m_valuesChanged = false;
    bool m_changed = false;
    AlignValues m_values;
};

// Sends '6'; its answer is not looked at.
void LeaveAlignmentMode(const AlignLink& link);

} // namespace kt57
