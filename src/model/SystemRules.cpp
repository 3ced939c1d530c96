#include "SystemRules.h"

#include "ChannelRecord.h"
#include "ProgramState.h"
#include "ValueNames.h"
#include "VfoSettings.h"

#include <array>

namespace kt57 {

namespace {

// Enable masks, bit i for row i, indexed by maintenance mode. Pitch Control and Weather Band
// are never enabled.
constexpr std::array<int, 2> kBookOnlyMask{13, 1933};
constexpr std::array<int, 2> kNormalMask{31, 1951};
constexpr std::array<int, 2> kDualWatchBlockedMask{15, 1935};
// Without the receive expansion there is no TX expansion to choose.
constexpr int kWithoutTxExpansion = 0x6FF;

constexpr int kCurrentModeItemsWithoutWx = 3;

// The field of each row.
constexpr int SystemSettings::* kRowFields[kSystemRowCount] = {
    &SystemSettings::vfoAB,       &SystemSettings::currentMode,     &SystemSettings::emergencyMode,
    &SystemSettings::anlStatus,   &SystemSettings::dualWatch,       &SystemSettings::pitchControl,
    &SystemSettings::weatherBand, &SystemSettings::txExpansion833k, &SystemSettings::txExpansion,
    &SystemSettings::receiveExpansion, &SystemSettings::bookOnly,
};

int rowOf(int id)
{
    return id - kSystemFirstListId;
}

std::vector<PageControl> systemControls(const SystemSettings& system)
{
    const std::span<const char* const> modes(kCurrentModeNames);
    const struct {
        const char* label;
        std::span<const char* const> items;
    } rows[kSystemRowCount] = {
        {"&VFO A/B", kVfoABNames},
        {"&Current Mode", system.weatherBand ? modes : modes.first(kCurrentModeItemsWithoutWx)},
        {"&Emergency Mode", kEmergencyModeNames},
        {"&ANL Status", kOffOnNames},
        {"D&ual Watch", kOffOnNames},
        {"&Pitch Control", kPitchControlNames},
        {"&Weather Band", kDisableEnableNames},
        {"&8.33k TX Expansion", kDisableEnableNames},
        {"T&X Expansion", kDisableEnableNames},
        {"&Receive Expansion", kDisableEnableNames},
        {"&Book Only", kOffOnNames},
    };
    std::vector<PageControl> controls;
    for (int row = 0; row < kSystemRowCount; ++row) {
        PageControl control;
        control.id = kSystemFirstListId + row;
        control.label = rows[row].label;
        control.items = listItems(rows[row].items);
        controls.push_back(std::move(control));
    }
    return controls;
}

} // namespace

SystemParameterRules::SystemParameterRules(ImageData& data, bool maintenanceMode)
    : m_data(data), m_maintenanceMode(maintenanceMode)
{
    m_data.system.load(m_data.image);
    m_data.system.store(m_data.image);
    m_controls = systemControls(m_data.system);
    applyModeRule();
}

int& SystemParameterRules::field(int row)
{
    return m_data.system.*kRowFields[row];
}

int SystemParameterRules::field(int row) const
{
    return m_data.system.*kRowFields[row];
}

bool SystemParameterRules::shown(int id) const
{
    const int row = rowOf(id);
    if (row == RowPitchControl)
        return false;
    if (row >= RowWeatherBand && row <= RowReceiveExpansion)
        return m_maintenanceMode;
    return true;
}

bool SystemParameterRules::enabled(int id) const
{
    return (m_mask >> rowOf(id)) & 1;
}

int SystemParameterRules::selection(int id) const
{
    return field(rowOf(id));
}

void SystemParameterRules::select(int id, int index)
{
    SystemSettings& system = m_data.system;
    const int row = rowOf(id);
    switch (row) {
    case RowCurrentMode:
    case RowEmergencyMode:
        field(row) = index;
        applyModeRule();
        break;
    case RowTxExpansion:
        if (index != system.txExpansion) {
            system.txExpansion = index;
            m_txExpansionChanged = true;
        }
        break;
    case RowReceiveExpansion:
        if (index != system.receiveExpansion) {
            system.receiveExpansion = index;
            m_receiveExpansionChanged = true;
            if (index == 0)
                system.txExpansion = 0;
            // The mode's rule rather than the plain one, so that Dual Watch stays disabled in
            // WX and Emergency Mode.
            applyModeRule();
        }
        break;
    case RowBookOnly:
        system.bookOnly = index;
        if (index == 1) {
            system.currentMode = SystemSettings::ModeBookMr;
            system.dualWatch = 0;
        }
        applyModeRule();
        break;
    default:
        field(row) = index;
        break;
    }
    g_bDataChanged = 1;
}

// WX and Emergency Mode force Dual Watch off and keep it off.
void SystemParameterRules::applyModeRule()
{
    SystemSettings& system = m_data.system;
    const bool blocked = system.currentMode == SystemSettings::ModeWx || system.emergencyMode != 0;
    if (blocked)
        system.dualWatch = 0;
    applyEnableRule(blocked);
}

void SystemParameterRules::applyEnableRule(bool dualWatchBlocked)
{
    const SystemSettings& system = m_data.system;
    const std::size_t mode = m_maintenanceMode ? 1 : 0;
    if (system.bookOnly)
        m_mask = kBookOnlyMask[mode];
    else
        m_mask = dualWatchBlocked ? kDualWatchBlockedMask[mode] : kNormalMask[mode];
    if (!system.receiveExpansion)
        m_mask &= kWithoutTxExpansion;
}

void SystemParameterRules::accept()
{
    const SystemSettings& system = m_data.system;
    system.store(m_data.image);
    if (m_receiveExpansionChanged && !system.receiveExpansion) {
        reroundReceive();
        reroundTransmit();
        reroundVfos();
    } else if (m_txExpansionChanged && !system.txExpansion) {
        reroundTransmit();
        reroundVfos();
    }
}

void SystemParameterRules::cancel()
{
    unpackImage(m_data);
}

// MR and BOOK channels under the narrower receive band. A channel pushed out of the FM band
// becomes AM with the AM defaults, as decoding the image would make it: keeping FM on an AM
// frequency would send the radio a channel the program itself reads back as something else.
void SystemParameterRules::reroundReceive()
{
    ChannelTable& table = m_data.table;
    const auto weatherHz = weatherFrequencies(table);
    const RecordRules rules{RecordKind::Memory, bandRules(m_data.system), weatherHz};
    for (int i = 0; i < kGroupStart[GroupWeather]; ++i)
        classifyChannel(table.entries[i], rules);
}

void SystemParameterRules::reroundTransmit()
{
    const BandRules band = bandRules(m_data.system);
    for (ChannelData& channel : m_data.table.entries)
        clampChannelTransmit(channel, band);
}

// Decoding a VFO under the new limits classifies its receive frequency and clamps its transmit
// frequency; storing it writes the result.
void SystemParameterRules::reroundVfos()
{
    for (VfoSettings::Which which : {VfoSettings::VfoA, VfoSettings::VfoB}) {
        VfoSettings vfo(which);
        vfo.load(m_data.image, m_data.system);
        vfo.store(m_data.image, m_data.system);
    }
}

} // namespace kt57
