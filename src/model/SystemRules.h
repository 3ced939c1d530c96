#pragma once
// The System Parameters dialog's rules on the program's one SystemSettings object: the eleven
// lists, which rows are shown and enabled, what a change of one list does to the others, and
// what OK and Cancel do to the image and the channel table.

#include "Document.h"
#include "SettingsPage.h"

namespace kt57 {

enum SystemRow : int {
    RowVfoAB,
    RowCurrentMode,
    RowEmergencyMode,
    RowAnlStatus,
    RowDualWatch,
    RowPitchControl,
    RowWeatherBand,
    RowTxExpansion833k,
    RowTxExpansion,
    RowReceiveExpansion,
    RowBookOnly,
};
inline constexpr int kSystemRowCount = 11;
// Row i is list 2421 + i.
inline constexpr int kSystemFirstListId = 2421;
inline constexpr int kSystemHelpTopic = 131174;

class SystemParameterRules final : public SettingsPageRules {
public:
    // Opens the dialog on `data`: loads the settings from the image and stores them straight
    // back (a WX Current Mode without the weather band becomes VFO, the reserved flag is
    // cleared), then applies the enable rules. Every change edits data.system at once.
    SystemParameterRules(ImageData& data, bool maintenanceMode);

    const std::vector<PageControl>& controls() const override { return m_controls; }
    bool shown(int id) const override;
    bool enabled(int id) const override;
    int selection(int id) const override;
    void select(int id, int index) override;

    // Bit i enables row i (list and label).
    int enableMask() const { return m_mask; }
    bool txExpansionChanged() const { return m_txExpansionChanged; }
    bool receiveExpansionChanged() const { return m_receiveExpansionChanged; }

    // OK: stores the settings into the image; when an expansion was turned off, re-rounds the
    // frequencies it limited (channel table and both VFOs).
    void accept();
    // Cancel: decodes the image again, which discards every change.
    void cancel();

private:
    int& field(int row);
    int field(int row) const;
    void applyModeRule();
    void applyEnableRule(bool dualWatchBlocked);
    void reroundReceive();
    void reroundTransmit();
    void reroundVfos();

    ImageData& m_data;
    bool m_maintenanceMode;
    int m_mask = 0;
    bool m_txExpansionChanged = false;
    bool m_receiveExpansionChanged = false;
    std::vector<PageControl> m_controls;
};

} // namespace kt57
