#pragma once
// Where every region and field lies in the memory image. Offsets are byte offsets from the
// start of the image; a BitField names the bits of one byte that a narrow field occupies.

#include "MemoryImage.h"

#include <cstddef>

namespace kt57::layout {

// `width` bits of the byte at `offset`, the lowest of them being bit `shift`.
struct BitField {
    std::size_t offset;
    int shift;
    int width;
};

constexpr int readField(const MemoryImage& image, BitField field)
{
    return readBits(image, field.offset, field.shift, field.width);
}

// Changes only the field's own bits.
constexpr void writeField(MemoryImage& image, BitField field, int value)
{
    writeBits(image, field.offset, field.shift, field.width, value);
}

// One channel record (VFO A, VFO B and every memory channel).
inline constexpr std::size_t kRecordSize = 14;

// Header and identity
inline constexpr std::size_t kFirmwareVersion = 0;      // four BCD digits
inline constexpr std::size_t kFirmwareVersionSize = 2;
inline constexpr std::size_t kAdjustmentChecksum = 2;   // 2 bytes, big-endian
inline constexpr std::size_t kHardwareConfig = 7;
inline constexpr int kHardwareConfigMask = 0x06;
inline constexpr BitField kWeatherBand{7, 2, 1};
inline constexpr std::size_t kSerialNumber = 3800;      // 4 bytes, 8 packed characters
inline constexpr std::size_t kSerialNumberSize = 4;

// Channel-empty bitmap: slot s is bit (s % 8) of byte kEmptyBitmap + s / 8; a set bit is empty.
inline constexpr std::size_t kEmptyBitmap = 8;
inline constexpr std::size_t kEmptyBitmapSize = 32;

// Current channels
inline constexpr std::size_t kCurrentMr = 41;
inline constexpr std::size_t kCurrentBook = 43;

// System parameters, bytes 44..47 (plus the Weather Band bit of byte 7)
inline constexpr std::size_t kSystemParams = 44;
inline constexpr std::size_t kSystemParamsSize = 4;
inline constexpr BitField kModeVfoBit{44, 7, 1};
inline constexpr BitField kVfoAB{44, 6, 1};
inline constexpr BitField kModeMrBit{44, 5, 1};
inline constexpr BitField kModeBookMrBit{44, 4, 1};
inline constexpr BitField kModeWxBit{44, 3, 1};
inline constexpr BitField kEmergencyMode{44, 2, 1};
inline constexpr BitField kAnlStatus{45, 7, 1};
inline constexpr BitField kDualWatch{45, 6, 1};
inline constexpr BitField kReservedFlag{46, 0, 1};
inline constexpr BitField kBookOnly{47, 3, 1};
inline constexpr BitField kReceiveExpansion{47, 2, 1};
inline constexpr BitField kTxExpansion833k{47, 1, 1};
inline constexpr BitField kTxExpansion{47, 0, 1};

// Alignment block, bytes 70..93 (adjustment words 35..46 of the radio, two bytes each)
inline constexpr std::size_t kAlignment = 70;
inline constexpr std::size_t kAlignmentSize = 24;
inline constexpr std::size_t kThresholdSquelchAm = 70;
inline constexpr std::size_t kTightSquelchAm = 71;
inline constexpr std::size_t kThresholdSquelchFm = 72;
inline constexpr std::size_t kTightSquelchFm = 73;
inline constexpr BitField kSquelchHysteresisAm{74, 0, 4};
inline constexpr BitField kSquelchHysteresisFm{74, 4, 4};
inline constexpr std::size_t kTxPowerLevel = 75;
inline constexpr std::size_t kModLevel = 76;
inline constexpr std::size_t kReferenceTuneLevel = 77;
inline constexpr std::size_t kSidetoneLevel = 81;       // edited with the common parameters
inline constexpr std::size_t kRxTunePointLow = 82;      // 4 bytes, big-endian, receive Hz / 10
inline constexpr std::size_t kRxTuneLevelLow = 87;
inline constexpr std::size_t kRxTunePointHigh = 88;     // 4 bytes, big-endian, receive Hz / 10
inline constexpr std::size_t kRxTuneLevelHigh = 93;

// Adjustment data, covered by the checksum at kAdjustmentChecksum
inline constexpr std::size_t kAdjustmentData = 94;
inline constexpr std::size_t kAdjustmentDataSize = 18;

// Common parameters, bytes 112..123 (plus the Sidetone Level byte)
inline constexpr std::size_t kCommonParams = 112;
inline constexpr std::size_t kCommonParamsSize = 12;
inline constexpr BitField kScanStopResume{112, 7, 1};
inline constexpr BitField kDwPri{112, 6, 1};
inline constexpr BitField kEmergencyFunction{112, 5, 1};
inline constexpr BitField kScanPauseLamp{112, 4, 1};
inline constexpr BitField kLockStatus{112, 3, 1};
inline constexpr BitField kPttKeyDialLock{112, 0, 3};   // bit 2 PTT, bit 1 Key, bit 0 Dial
inline constexpr BitField kLampMode{113, 6, 2};
inline constexpr BitField kTot{113, 4, 2};
inline constexpr BitField kRxSave{113, 0, 3};
inline constexpr BitField kPriTime{114, 5, 3};
inline constexpr BitField kSqlLevel{114, 0, 4};
inline constexpr BitField kPowerOnBeep{115, 6, 2};
inline constexpr BitField kKeypadBeeper{115, 4, 1};
inline constexpr BitField kDimmer{115, 2, 2};
inline constexpr BitField kWeatherAlertFunction{116, 0, 2};
inline constexpr std::size_t kAfVolumeLevel = 117;
inline constexpr std::size_t kBeepLevel = 118;
inline constexpr BitField kInternalMic{119, 6, 1};
inline constexpr BitField kDialVol{119, 5, 1};
inline constexpr BitField kVox{120, 7, 1};
inline constexpr BitField kVoxDelay{120, 4, 2};
inline constexpr std::size_t kVoxSensitivity = 121;
inline constexpr BitField kWxMode{123, 4, 2};
inline constexpr BitField kBookMode{123, 2, 2};
inline constexpr BitField kMrMode{123, 0, 2};

// Channel records
inline constexpr std::size_t kVfoA = 124;
inline constexpr std::size_t kVfoB = 138;
inline constexpr std::size_t kWeatherChannels = 152;    // 10 records
inline constexpr std::size_t kMrChannels = 292;         // 150 records
inline constexpr std::size_t kBookChannels = 2392;      // 100 records
inline constexpr std::size_t kChannelsEnd = 3792;       // first byte after the Book records

} // namespace kt57::layout
