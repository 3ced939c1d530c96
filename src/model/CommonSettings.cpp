/*
 * Copies the common parameters between the memory image and the three settings structs. Each load
 * reads its struct's fields through layout::readField, or as a whole byte for the level fields,
 * and sets every field the radio keeps nowhere to 0. Each store writes back only the kept fields,
 * so those zeroed fields never reach the image. Two kinds of field are translated on the way: WX
 * Mode and Sidetone Level are written as their first value when out of range, and the PTT Key Dial
 * Lock list index is mapped to and from a stored lock code.
 */
#include "CommonSettings.h"

#include "ImageLayout.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace kt57 {

namespace {

using layout::readField;
using layout::writeField;

// These are the sizes of the Sidetone Level and WX Mode lists. An index at or beyond them is
// forced back to 0.
constexpr int kSidetoneLevelCount = 3;
constexpr int kWxModeCount = 2;

// The lock code stored for each PTT Key Dial Lock list index (bit 2 PTT, bit 1 Key, bit 0 Dial).
constexpr std::array<int, 7> kLockCodes{4, 2, 1, 6, 5, 3, 7};

// An index the list does not offer is stored as its first value.
int indexOrFirst(int index, int count)
{
    // For example, a WX Mode of 3 against a count of 2 gives 0, and so does an index of -1.
    return index >= 0 && index < count ? index : 0;
}

// Finds a stored lock code's list index: code 6 is at position 3, which is PttKeyLock. A code that
// is not in the table, such as 0, loads as KeyLock.
int lockIndexOfCode(int code)
{
    const auto found = std::find(kLockCodes.begin(), kLockCodes.end(), code);
    if (found == kLockCodes.end())
        return KeySetSettings::KeyLock;
    return static_cast<int>(std::distance(kLockCodes.begin(), found));
}

// This is the reverse of lockIndexOfCode. Index 4 gives code 5, and an index outside 0..6 is
// stored as KeyLock's code, 2.
int lockCodeOfIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(kLockCodes.size()))
        return kLockCodes[KeySetSettings::KeyLock];
    return kLockCodes[static_cast<std::size_t>(index)];
}

void writeByte(MemoryImage& image, std::size_t offset, int value)
{
    // The cast keeps only the low eight bits, so a value of 257 is written as 1.
    image[offset] = static_cast<std::uint8_t>(value);
}

} // namespace

void DisplaySoundSettings::load(const MemoryImage& image)
{
    scanPauseLamp = readField(image, layout::kScanPauseLamp);
    lampMode = readField(image, layout::kLampMode);
    dimmer = readField(image, layout::kDimmer);
    powerOnBeep = readField(image, layout::kPowerOnBeep);
    keypadBeeper = readField(image, layout::kKeypadBeeper);
    paMonitor = 0;
    headphoneLevel = 0;
    userPitchLow = 0;
    userPitchMid = 0;
    userPitchHigh = 0;
    sensorType = 0;
    wxMode = readField(image, layout::kWxMode);
    bookMode = readField(image, layout::kBookMode);
    mrMode = readField(image, layout::kMrMode);
    // Sidetone Level takes a whole byte, and a byte of 3 or more loads as index 0.
    sidetoneLevel = image[layout::kSidetoneLevel];
    if (sidetoneLevel >= kSidetoneLevelCount)
        sidetoneLevel = 0;
    beepLevel = image[layout::kBeepLevel];
    afVolumeLevel = image[layout::kAfVolumeLevel];
}

void DisplaySoundSettings::store(MemoryImage& image) const
{
    writeField(image, layout::kScanPauseLamp, scanPauseLamp);
    writeField(image, layout::kLampMode, lampMode);
    writeField(image, layout::kDimmer, dimmer);
    writeField(image, layout::kPowerOnBeep, powerOnBeep);
    writeField(image, layout::kKeypadBeeper, keypadBeeper);
    // A loaded WX Mode of 2 or 3 stays in the struct as it is, but it is written as 0.
    writeField(image, layout::kWxMode, indexOrFirst(wxMode, kWxModeCount));
    writeField(image, layout::kBookMode, bookMode);
    writeField(image, layout::kMrMode, mrMode);
    // This is clamped again on store because the public field can hold any int between load and
    // store.
    writeByte(image, layout::kSidetoneLevel, indexOrFirst(sidetoneLevel, kSidetoneLevelCount));
    writeByte(image, layout::kBeepLevel, beepLevel);
    writeByte(image, layout::kAfVolumeLevel, afVolumeLevel);
}

void TxRxSettings::load(const MemoryImage& image)
{
    sqlLevel = readField(image, layout::kSqlLevel);
    rxSave = readField(image, layout::kRxSave);
    scanStopResume = readField(image, layout::kScanStopResume);
    dwPri = readField(image, layout::kDwPri);
    priTime = readField(image, layout::kPriTime);
    tot = readField(image, layout::kTot);
}

void TxRxSettings::store(MemoryImage& image) const
{
    writeField(image, layout::kSqlLevel, sqlLevel);
    writeField(image, layout::kRxSave, rxSave);
    writeField(image, layout::kScanStopResume, scanStopResume);
    writeField(image, layout::kDwPri, dwPri);
    writeField(image, layout::kPriTime, priTime);
    writeField(image, layout::kTot, tot);
}

void KeySetSettings::load(const MemoryImage& image)
{
    lockStatus = readField(image, layout::kLockStatus);
    // The byte holds a lock code, not a list index. Store maps it back through lockCodeOfIndex, so
    // an unknown code is rewritten as KeyLock's code.
    pttKeyDialLock = lockIndexOfCode(readField(image, layout::kPttKeyDialLock));
    user1Key = 0;
    user2Key = 0;
    emergencyFunction = readField(image, layout::kEmergencyFunction);
    weatherAlertFunction = readField(image, layout::kWeatherAlertFunction);
    temperatureUnit = 0;
    temperatureOffset = 0.0;
    internalMic = readField(image, layout::kInternalMic);
    vox = readField(image, layout::kVox);
    voxDelay = readField(image, layout::kVoxDelay);
    voxSensitivity = image[layout::kVoxSensitivity];
    dialVol = readField(image, layout::kDialVol);
}

void KeySetSettings::store(MemoryImage& image) const
{
    writeField(image, layout::kLockStatus, lockStatus);
    writeField(image, layout::kPttKeyDialLock, lockCodeOfIndex(pttKeyDialLock));
    writeField(image, layout::kEmergencyFunction, emergencyFunction);
    writeField(image, layout::kWeatherAlertFunction, weatherAlertFunction);
    writeField(image, layout::kInternalMic, internalMic);
    writeField(image, layout::kVox, vox);
    writeField(image, layout::kVoxDelay, voxDelay);
    writeByte(image, layout::kVoxSensitivity, voxSensitivity);
    writeField(image, layout::kDialVol, dialVol);
}

} // namespace kt57
