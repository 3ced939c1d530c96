#pragma once
// The VFO A and VFO B pages of the VFO sheet: the five lists and two frequency fields of one
// VFO record, by control id.

#include "ChannelRecord.h"
#include "SettingsPage.h"
#include "VfoSettings.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kt57 {

struct VfoPageIds {
    int mode, split, amStep, fmStep, clockShift;  // lists
    int receive, transmit;                         // frequency fields
    int helpTopic;
    const char* title;
};
inline constexpr VfoPageIds kVfoAPageIds{5021, 5022, 5023, 5024, 5025, 5041, 5042, 131268, "VFO A"};
inline constexpr VfoPageIds kVfoBPageIds{5081, 5082, 5083, 5084, 5085, 5071, 5072, 131269, "VFO B"};

class VfoPageRules final : public SheetPageRules {
public:
    // `system` gives the band limits; `weatherHz` the WEATHER channels' receive frequencies,
    // which a step change rounds against as the memory channels do.
    VfoPageRules(VfoSettings::Which which, const SystemSettings& system,
                 std::span<const std::int32_t> weatherHz);

    std::string title() const override { return m_ids.title; }
    int helpTopic() const override { return m_ids.helpTopic; }
    bool enterOpensList() const override { return true; }

    const std::vector<PageControl>& controls() const override { return m_controls; }
    bool shown(int id) const override;
    bool enabled(int id) const override;
    int selection(int id) const override;
    std::string text(int id) const override;
    void select(int id, int index) override;
    void commitText(int id, std::string_view text) override;

protected:
    void load(MemoryImage& image) override;
    void store(MemoryImage& image) override;

private:
    RecordRules channelRules() const;

    VfoPageIds m_ids;
    VfoSettings m_vfo;
    SystemSettings m_system;
    std::vector<std::int32_t> m_weatherHz;
    std::vector<PageControl> m_controls;
};

} // namespace kt57
