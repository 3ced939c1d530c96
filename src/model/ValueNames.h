#pragma once
// The texts of field values as the settings dialogs list them and as the channel grid names a
// channel's fields. A field's value is the index of its text in the list.

#include <array>
#include <span>

namespace kt57 {

// System Parameters dialog
inline constexpr std::array<const char*, 2> kVfoABNames{"VFO A", "VFO B"};
// Padded to seven characters, as the dialog lists them.
inline constexpr std::array<const char*, 4> kCurrentModeNames{"VFO    ", "MR     ", "Book MR",
                                                              "WX     "};
inline constexpr std::array<const char*, 2> kEmergencyModeNames{"Off", "Emergency"};
inline constexpr std::array<const char*, 2> kOffOnNames{"Off", "On"};
inline constexpr std::array<const char*, 2> kDisableEnableNames{"Disable", "Enable"};
inline constexpr std::array<const char*, 5> kPitchControlNames{"off", "Mode1", "Mode2", "Mode3", "User"};

// Common parameters sheet, Display & Sound
inline constexpr std::array<const char*, 3> kLampModeNames{"Off", "Continue", "Key on"};
inline constexpr std::array<const char*, 4> kDimmerNames{"LV1", "LV2", "LV3", "LV4"};
inline constexpr std::array<const char*, 4> kPowerOnBeepNames{"Off", "Mode1", "Mode2", "Mode3"};
inline constexpr std::array<const char*, 2> kLowerOffOnNames{"off", "on"};
inline constexpr std::array<const char*, 3> kPaMonitorNames{"Off", "PA", "ALL"};
inline constexpr std::array<const char*, 3> kUserPitchNames{"Off", "+", "-"};
inline constexpr std::array<const char*, 2> kSensorTypeNames{"Temperature", "Voltage"};
// BOOK Mode and MR Mode: what the radio shows of a channel; WX Mode offers the first two.
inline constexpr std::array<const char*, 3> kChannelDisplayNames{"ch", "Freq", "TAG"};
// Headphone, Sidetone and Beep Level: index 0..2 of levels 1..3.
inline constexpr std::array<const char*, 3> kLevelNames{"1", "2", "3"};

// Common parameters sheet, TX/RX
inline constexpr std::array<const char*, 7> kRxSaveNames{"Off",   "ABS",   "1 : 1", "1 : 2",
                                                         "1 : 3", "1 : 4", "1 : 5"};
inline constexpr std::array<const char*, 2> kScanStopResumeNames{"Busy", "5 Sec"};
inline constexpr std::array<const char*, 2> kDwPriNames{"DW", "PRI"};
// The page lists "1,5 Sec" with a comma; the report prints "1.5 Sec".
inline constexpr std::array<const char*, 6> kPriTimeNames{"500 mS", "1 Sec",   "1,5 Sec",
                                                          "2 Sec",  "2.5 Sec", "3 Sec"};
inline constexpr std::array<const char*, 4> kTotNames{"Off", "1 Min", "3 Min", "5 Min"};

// Common parameters sheet, Key Set/Misc
inline constexpr std::array<const char*, 7> kPttKeyDialLockNames{
    "PTT Lock", "Key Lock", "Dial Lock", "PTT + Key Lock", "PTT + Dial Lock", "Key + Dial Lock",
    "PTT + Key + Dial Lock"};
inline constexpr std::array<const char*, 4> kUserKeyNames{"None", "ANL", "PA", "PITCH"};
// The fifth item is empty, as the radio's list has it.
inline constexpr std::array<const char*, 5> kWeatherAlertFunctionNames{"off", "Beep", "LED Flash",
                                                                       "Beep + LED Flash", ""};
inline constexpr std::array<const char*, 2> kTemperatureUnitNames{"F", "C"};
inline constexpr std::array<const char*, 4> kVoxDelayNames{"0.5s", "1.0s", "1.5s", "2.0s"};
inline constexpr std::array<const char*, 2> kDialVolNames{"DIAL=CH,KEY=Vol", "DIAL=Vol,KEY=CH"};

// Channel groups, in group order
inline constexpr std::array<const char*, 3> kGroupNames{"MR GROUP", "BOOK GROUP", "WEATHER GROUP"};

// Channel fields (ChannelData), shared by the grid and the VFO pages
inline constexpr std::array<const char*, 3> kChannelModeNames{"AM", "FM", "WX"};
inline constexpr std::array<const char*, 2> kSplitNames{"Simplex", "Split"};
inline constexpr std::array<const char*, 2> kAmStepNames{"8.33k", "25k"};
inline constexpr std::array<const char*, 7> kFmStepNames{"5k", "10k", "12.5k", "15k", "20k", "25k",
                                                         "50k"};
// The VFO pages' Clock Shift list, indexed by the stored bit (0 is on).
inline constexpr std::array<const char*, 2> kClockShiftNames{"On", "Off"};

// The text of `value` in `names`; "?" for a value the list has no text for, which an image
// from elsewhere may hold in a field wider than its list.
const char* valueName(std::span<const char* const> names, int value);

} // namespace kt57
