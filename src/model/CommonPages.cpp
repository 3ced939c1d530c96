/*
 * Builds the settings pages as lists of labelled controls. ListPageRules keeps each control beside
 * a row that points at the settings field it edits and records when the control is shown or
 * enabled. Each page's constructor registers its controls with an id, label, item names and field.
 * The dialog then reads and writes fields by id through selection and select, and free-text
 * entries go through text and commitText. temperatureOffsetFromText turns typed text into an
 * offset on a 0.1 grid within -12.8..12.7.
 */
#include "CommonPages.h"

#include "TextFormat.h"
#include "ValueNames.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kt57 {

namespace {

// Room for the longest offset text, such as "-12.8".
constexpr int kTemperatureOffsetLength = 5;
constexpr double kLowestTemperatureOffset = -12.8;
constexpr double kHighestTemperatureOffset = 12.7;
// The WX Mode list offers only the first two channel-display names.
constexpr int kWxModeCount = 2;

using Names = std::span<const char* const>;

} // namespace

void ListPageRules::addList(int id, const char* label, std::vector<std::string> items, int& field,
                            Availability availability)
{
    // m_controls and m_rows grow together, so a control and its row share one index. The row holds
    // a pointer to field, a member of the page's settings.
    PageControl control;
    control.id = id;
    control.label = label;
    control.items = std::move(items);
    m_controls.push_back(std::move(control));
    m_rows.push_back({&field, availability});
}

void ListPageRules::addControl(PageControl control, Availability availability)
{
    m_controls.push_back(std::move(control));
    // Controls without a field, such as text entries, get a null field pointer.
    m_rows.push_back({nullptr, availability});
}

std::size_t ListPageRules::indexOf(int id) const
{
    // An unknown id yields m_controls.size(), so the at() calls in the callers throw
    // std::out_of_range.
    const auto found = std::find_if(m_controls.begin(), m_controls.end(),
                                    [id](const PageControl& control) { return control.id == id; });
    return static_cast<std::size_t>(found - m_controls.begin());
}

bool ListPageRules::shown(int id) const
{
    // Only Never hides a control; conditional controls are shown but may be disabled.
    return m_rows.at(indexOf(id)).availability != Availability::Never;
}

bool ListPageRules::enabled(int id) const
{
    switch (m_rows.at(indexOf(id)).availability) {
    case Availability::Never:
        return false;
    case Availability::NeedsWeatherBand:
        return m_conditions.weatherBand;
    case Availability::NeedsMaintenance:
        return m_conditions.maintenanceMode;
    default:
        return true;
    }
}

int ListPageRules::selection(int id) const
{
    const int* field = m_rows.at(indexOf(id)).field;
    // -1 for a control with no field.
    return field ? *field : -1;
}

void ListPageRules::select(int id, int index)
{
    // A control without a field writes nowhere but still marks the page changed.
    if (int* field = m_rows.at(indexOf(id)).field)
        *field = index;
    markChanged();
}

DisplaySoundPageRules::DisplaySoundPageRules(PageConditions conditions) : ListPageRules(conditions)
{
    DisplaySoundSettings& s = m_settings;
    // The BOOK and MR modes list every channel-display name; the WX mode lists only a prefix of
    // them.
    const Names channelDisplay(kChannelDisplayNames);
    addList(4700, "&SCAN Pause LAMP", listItems(kOffOnNames), s.scanPauseLamp);
    addList(4701, "L&amp Mode", listItems(kLampModeNames), s.lampMode);
    addList(4702, "&DIMMER", listItems(kDimmerNames), s.dimmer);
    addList(4703, "P&ower On Beep", listItems(kPowerOnBeepNames), s.powerOnBeep);
    addList(4704, "&Keypad Beeper", listItems(kLowerOffOnNames), s.keypadBeeper);
    addList(4705, "&PA Monitor", listItems(kPaMonitorNames), s.paMonitor, Availability::Never);
    addList(4706, "&Headphone level", listItems(kLevelNames), s.headphoneLevel, Availability::Never);
    addList(4707, "User Pitch Setting(&Low)", listItems(kUserPitchNames), s.userPitchLow, Availability::Never);
    addList(4708, "User Pitch Setting(&Mid)", listItems(kUserPitchNames), s.userPitchMid, Availability::Never);
    addList(4709, "User Pitch Setting(&High)", listItems(kUserPitchNames), s.userPitchHigh, Availability::Never);
    addList(4710, "Sensor &Type", listItems(kSensorTypeNames), s.sensorType, Availability::Never);
    addList(4711, "&WX Mode", listItems(channelDisplay.first(kWxModeCount)), s.wxMode,
            Availability::NeedsWeatherBand);
    addList(4712, "&BOOK Mode", listItems(channelDisplay), s.bookMode);
    addList(4713, "M&R Mode", listItems(channelDisplay), s.mrMode);
    addList(4714, "Sidetone &Level", listItems(kLevelNames), s.sidetoneLevel, Availability::NeedsMaintenance);
    addList(4715, "Bee&p Level", listItems(kLevelNames), s.beepLevel);
    addList(4716, "AF &Volume Level", numberItems(0, 31), s.afVolumeLevel);
}

void DisplaySoundPageRules::load(MemoryImage& image)
{
    m_settings.load(image);
    // A stored WX mode past the two offered items is shown as the first item.
    if (m_settings.wxMode >= kWxModeCount)
        m_settings.wxMode = 0;
}

TxRxPageRules::TxRxPageRules(PageConditions conditions) : ListPageRules(conditions)
{
    TxRxSettings& s = m_settings;
    addList(4721, "S&QL Level", numberItems(0, 8), s.sqlLevel);
    addList(4722, "&RX Save", listItems(kRxSaveNames), s.rxSave);
    addList(4723, "&Scan Stop Resume", listItems(kScanStopResumeNames), s.scanStopResume);
    addList(4724, "&DW/PRI", listItems(kDwPriNames), s.dwPri);
    addList(4725, "&PRI Time", listItems(kPriTimeNames), s.priTime);
    addList(4726, "&T.O.T", listItems(kTotNames), s.tot);
}

KeySetPageRules::KeySetPageRules(PageConditions conditions) : ListPageRules(conditions)
{
    KeySetSettings& s = m_settings;
    addList(4741, "&Lock Status", listItems(kOffOnNames), s.lockStatus);
    addList(4742, "&PTT Key Dial Lock", listItems(kPttKeyDialLockNames), s.pttKeyDialLock);
    addList(4743, "[USER&1] Key", listItems(kUserKeyNames), s.user1Key, Availability::Never);
    addList(4744, "[USER&2] Key", listItems(kUserKeyNames), s.user2Key, Availability::Never);
    addList(4745, "&Emergency Function", listItems(kLowerOffOnNames), s.emergencyFunction);
    addList(4746, "&Weather Alert Function", listItems(kWeatherAlertFunctionNames),
            s.weatherAlertFunction, Availability::NeedsWeatherBand);
    addList(4747, "Temperature &Unit", listItems(kTemperatureUnitNames), s.temperatureUnit,
            Availability::Never);
    addList(4748, "&Internal MIC", listItems(kLowerOffOnNames), s.internalMic);
    addList(4749, "&VOX", listItems(kLowerOffOnNames), s.vox);
    addList(4750, "VOX Dela&y", listItems(kVoxDelayNames), s.voxDelay);
    addList(4751, "VOX &Sensitivity", numberItems(1, 8), s.voxSensitivity);
    addList(4752, "&DIAL/VOL", listItems(kDialVolNames), s.dialVol);

    PageControl offset;
    offset.id = kTemperatureOffsetId;
    offset.label = "Temperature &Offset";
    offset.kind = PageControl::Entry;
    offset.filter = EntryFilter::Temperature;
    offset.maxLength = kTemperatureOffsetLength;
    // Registered with Never, so the entry is hidden; its value still round-trips through text and
    // commitText.
    addControl(std::move(offset), Availability::Never);
}

std::string KeySetPageRules::text(int id) const
{
    // Shown with one decimal, so 2.5 becomes "2.5"; other ids give an empty string.
    return id == kTemperatureOffsetId ? printfText("%.1f", m_settings.temperatureOffset) : std::string();
}

void KeySetPageRules::commitText(int id, std::string_view text)
{
    if (id == kTemperatureOffsetId)
        m_settings.temperatureOffset = temperatureOffsetFromText(text);
    // Marks the page changed for any id, even one not handled here.
    markChanged();
}

double temperatureOffsetFromText(std::string_view text)
{
    // As a C library reads a number: leading blanks, a sign, then as much as makes a number.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    // std::from_chars does not accept a leading '+', so it is dropped; only spaces are skipped as
    // blanks.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    // On text that is no number, from_chars leaves value at 0.0. Reading stops at the first
    // character that does not fit, so "1.5x" gives 1.5.
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    value = std::clamp(value, -1000.0, 1000.0);  // far outside the range, and no overflow below

    // The value is taken in hundredths, truncated, then rounded to tenths. "1.75" gives 175,
    // remainder 5, then 180, so 1.8, and "2.25" gives 2.3. "-1.75" gives -175 with remainder -5,
    // which becomes -170, so -1.7.
    auto n = static_cast<long long>(std::trunc(value * 100));
    const long long r = n % 10;
    if (r < 5)
        n -= r;
    else
        n += 10 - r;
    // The result is then held to -12.8..12.7, so "13" gives 12.7.
    return std::clamp(static_cast<double>(n) / 100, kLowestTemperatureOffset, kHighestTemperatureOffset);
}

} // namespace kt57
