#pragma once
// The texts the report prints for each field's values, indexed by the value. Where the settings
// dialogs list the same texts, the report prints theirs; the others are the report's own,
// several padded with blanks, and "1.5 Sec" where the TX/RX page lists "1,5 Sec".

#include "model/ValueNames.h"

#include <array>

namespace kt57::report {

// System parameters
inline constexpr const auto& kVfoAB = kVfoABNames;
inline constexpr const auto& kCurrentMode = kCurrentModeNames;
inline constexpr std::array<const char*, 2> kEmergencyMode{"Off      ", "Emergency"};
// ANL Status, Dual Watch, Book Only, Scan Pause Lamp, Lock Status, Emergency Function,
// Internal MIC, VOX
inline constexpr std::array<const char*, 2> kOffOn{"Off", "On "};
// Weather Band and the three expansions
inline constexpr std::array<const char*, 2> kDisableEnable{"Disable", "Enable "};

// Display & Sound
inline constexpr std::array<const char*, 3> kLampMode{"Off    ", "Continue", "Key on "};
inline constexpr const auto& kDimmer = kDimmerNames;
inline constexpr std::array<const char*, 4> kPowerOnBeep{"Off ", "Mode1", "Mode2", "Mode3"};
inline constexpr std::array<const char*, 3> kKeypadBeeper{"Off ", "On  ", "DTMF"};
// WX Mode, BOOK Mode and MR Mode
inline constexpr const auto& kChannelDisplay = kChannelDisplayNames;

// TX/RX
inline constexpr std::array<const char*, 7> kRxSave{"Off  ", "ABS  ", "1 : 1", "1 : 2",
                                                    "1 : 3", "1 : 4", "1 : 5"};
inline constexpr std::array<const char*, 2> kScanStopResume{"Busy ", "5 Sec"};
inline constexpr std::array<const char*, 2> kDwPri{"DW ", "PRI"};
inline constexpr std::array<const char*, 6> kPriTime{"500 mS",  "1 Sec  ", "1.5 Sec",
                                                     "2 Sec  ", "2.5 Sec", "3 Sec  "};
inline constexpr const auto& kTot = kTotNames;

// Key Set/Misc
inline constexpr const auto& kPttKeyDialLock = kPttKeyDialLockNames;
inline constexpr std::array<const char*, 4> kWeatherAlertFunction{"Off", "Beep", "LED Flash",
                                                                  "Beep + LED Flash"};
inline constexpr const auto& kVoxDelay = kVoxDelayNames;
inline constexpr const auto& kDialVol = kDialVolNames;

// Channels and VFOs
inline constexpr const auto& kChannelMode = kChannelModeNames;
inline constexpr const auto& kSplit = kSplitNames;
inline constexpr const auto& kAmStep = kAmStepNames;
inline constexpr const auto& kFmStep = kFmStepNames;
inline constexpr const auto& kClockShift = kClockShiftNames;

} // namespace kt57::report
