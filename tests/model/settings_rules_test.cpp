// The special rules of the settings value objects: the one-bit-per-mode Current Mode, WX
// without the weather band, the reserved flag, the PTT Key Dial Lock codes, and the values
// a store replaces.

#include "model/CommonSettings.h"
#include "model/MemoryImage.h"
#include "model/SystemSettings.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kt57 {
namespace {

// Byte 44 holds the mode bits: 0x20 for MR, 0x10 for Book MR, 0x08 for WX and 0x80 for VFO. Load
// takes the first set bit among MR, Book MR and WX, in that order, and VFO otherwise. So 0xB8
// reads as MR, and 0x88 reads as WX only while bit 0x04 of byte 7 (the weather band) is set; 0x08
// with byte 7 0xFB gives VFO.
TEST(SystemSettingsRules, CurrentModeReadsTheFirstSetOfMrBookWx)
{
    struct Case {
        std::uint8_t byte44;
        std::uint8_t byte7;
        int mode;
    };
    const Case cases[] = {
        {0x00, 0x04, SystemSettings::ModeVfo},   // no mode bit at all
        {0x80, 0x04, SystemSettings::ModeVfo},
        {0x20, 0x04, SystemSettings::ModeMr},
        {0x30, 0x04, SystemSettings::ModeMr},    // MR and Book MR both set
        {0xB8, 0x04, SystemSettings::ModeMr},
        {0x10, 0x04, SystemSettings::ModeBookMr},
        {0x18, 0x04, SystemSettings::ModeBookMr},
        {0x88, 0x04, SystemSettings::ModeWx},
        {0x08, 0xFB, SystemSettings::ModeVfo},   // WX without the weather band
        {0x47, 0xFF, SystemSettings::ModeVfo},   // only other fields' bits set
    };
    for (const Case& c : cases) {
        MemoryImage image{};
        image[44] = c.byte44;
        image[7] = c.byte7;
        SystemSettings system;
        system.load(image);
        EXPECT_EQ(system.currentMode, c.mode) << std::hex << int(c.byte44);
    }
}

// Starting from 0xFF, store clears all four mode bits (0xB8) and sets exactly one, keeping the
// loaded 0x47 bits of the other fields. WX with the weather band off stores as VFO (0x80).
TEST(SystemSettingsRules, StoreSetsExactlyOneModeBit)
{
    struct Case {
        int mode;
        int weatherBand;
        std::uint8_t modeBits;
    };
    const Case cases[] = {
        {SystemSettings::ModeVfo, 1, 0x80},
        {SystemSettings::ModeMr, 1, 0x20},
        {SystemSettings::ModeBookMr, 1, 0x10},
        {SystemSettings::ModeWx, 1, 0x08},
        {SystemSettings::ModeWx, 0, 0x80},
    };
    for (const Case& c : cases) {
        MemoryImage image{};
        image[44] = 0xFF;
        SystemSettings system;
        system.load(image);
        system.currentMode = c.mode;
        system.weatherBand = c.weatherBand;
        system.store(image);
        EXPECT_EQ(image[44], 0x47 | c.modeBits) << "mode " << c.mode << " band " << c.weatherBand;
    }
}

// The other bits of byte 44 start at zero, so the WX-without-band record must come back as exactly
// 0x80.
TEST(SystemSettingsRules, WxWithoutWeatherBandIsRewrittenAsVfo)
{
    MemoryImage image{};
    image[7] = 0x00;
    image[44] = 0x08;
    SystemSettings system;
    system.load(image);
    system.store(image);
    EXPECT_EQ(image[44], 0x80);
}

// Only bit 2 of byte 7 is written: 0xFF becomes 0xFB when the band is turned off, and 0x00 becomes
// 0x04 when it is turned on.
TEST(SystemSettingsRules, WeatherBandIsStoredInByteSevenBitTwo)
{
    MemoryImage image{};
    image[7] = 0xFF;
    SystemSettings system;
    system.load(image);
    EXPECT_EQ(system.weatherBand, 1);
    system.weatherBand = 0;
    system.store(image);
    EXPECT_EQ(image[7], 0xFB);
    system.weatherBand = 1;
    image[7] = 0x00;
    system.store(image);
    EXPECT_EQ(image[7], 0x04);
}

// Load overwrites values set beforehand. pitchControl becomes 0 because no image bit holds it, and
// reserved reads as 0 even from an all-ones image.
TEST(SystemSettingsRules, ReservedFlagIsClearedAndPitchControlIsKeptNowhere)
{
    MemoryImage image{};
    image.fill(0xFF);
    SystemSettings system;
    system.pitchControl = 4;
    system.reserved = 1;
    system.load(image);
    EXPECT_EQ(system.pitchControl, 0);
    EXPECT_EQ(system.reserved, 0);

    // Store clears bit 0 of byte 46 whatever reserved holds, so 0xFF becomes 0xFE.
    system.reserved = 1;
    system.store(image);
    EXPECT_EQ(image[46], 0xFE);

    // Changing pitchControl changes no byte of the image.
    MemoryImage withPitch = image;
    system.pitchControl = 3;
    system.store(withPitch);
    EXPECT_EQ(withPitch, image);
}

TEST(KeySetRules, PttKeyDialLockCodesReadAsListIndexes)
{
    // Stored code 0..7 -> list index; code 0 reads as Key Lock.
    const int indexOfCode[] = {1, 2, 1, 5, 0, 4, 3, 6};
    for (int code = 0; code < 8; ++code) {
        MemoryImage image{};
        // The low three bits of byte 112 hold the code; 0xF8 sets all other bits to show that they
        // do not affect the reading.
        image[112] = static_cast<std::uint8_t>(0xF8 | code);
        KeySetSettings keys;
        keys.load(image);
        EXPECT_EQ(keys.pttKeyDialLock, indexOfCode[code]) << "code " << code;
    }
}

// Indexes 0 to 6 store the inverse of the load table, so each index read back gives itself. Index
// 7, -1 and 100 store code 2, the same as index 1 (Key Lock).
TEST(KeySetRules, PttKeyDialLockIndexesStoreTheirCodes)
{
    struct Case {
        int index;
        int code;
    };
    const Case cases[] = {{0, 4}, {1, 2}, {2, 1}, {3, 6}, {4, 5}, {5, 3}, {6, 7},
                          {7, 2}, {-1, 2}, {100, 2}};
    for (const Case& c : cases) {
        MemoryImage image{};
        image[112] = 0xF8;
        KeySetSettings keys;
        keys.load(image);
        keys.pttKeyDialLock = c.index;
        keys.store(image);
        EXPECT_EQ(image[112], 0xF8 | c.code) << "index " << c.index;
    }
}

// An all-zero image holds code 0, which reads as index 1 and so stores back as code 2.
TEST(KeySetRules, CodeZeroIsRewrittenAsKeyLock)
{
    MemoryImage image{};
    KeySetSettings keys;
    keys.load(image);
    keys.store(image);
    EXPECT_EQ(image[112] & 0x07, 2);
}

// Byte 81 holds the level as a whole byte: 0 to 2 read as themselves, and 3, 0x7F or 0xFF read as
// 0.
TEST(DisplaySoundRules, SidetoneLevelOutsideItsListReadsAndStoresAsTheFirstLevel)
{
    struct Case {
        std::uint8_t stored;
        int level;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {0x7F, 0}, {0xFF, 0}};
    for (const Case& c : cases) {
        MemoryImage image{};
        image[81] = c.stored;
        DisplaySoundSettings display;
        display.load(image);
        EXPECT_EQ(display.sidetoneLevel, c.level) << int(c.stored);
    }

    // Store writes the whole byte, replacing 0x55, and writes 0 for any level outside 0 to 2,
    // including -1.
    const int storedOf[][2] = {{0, 0}, {2, 2}, {3, 0}, {7, 0}, {-1, 0}};
    for (const auto& [level, stored] : storedOf) {
        MemoryImage image{};
        image[81] = 0x55;
        DisplaySoundSettings display;
        display.load(image);
        display.sidetoneLevel = level;
        display.store(image);
        EXPECT_EQ(image[81], stored) << "level " << level;
    }
}

TEST(DisplaySoundRules, WxModeTwoOrThreeLoadsAsItIsAndStoresAsCh)
{
    // Bits 0x30 of byte 123 hold wxMode. Values 2 and 3 load unchanged, but store clears the bits,
    // and 0xCF shows that the other bits stay.
    for (int wx : {2, 3}) {
        MemoryImage image{};
        image[123] = static_cast<std::uint8_t>(0xCF | (wx << 4));
        DisplaySoundSettings display;
        display.load(image);
        EXPECT_EQ(display.wxMode, wx);
        display.store(image);
        EXPECT_EQ(image[123], 0xCF);
    }

    // wxMode 1 stores as 0x10 in an otherwise zero byte.
    MemoryImage image{};
    DisplaySoundSettings display;
    display.load(image);
    display.wxMode = 1;
    display.store(image);
    EXPECT_EQ(image[123], 0x10);
}

TEST(CommonSettingsRules, FieldsKeptNowhereLoadAsZeroAndAreNotStored)
{
    // Designated initializers give every field that has no image bits a nonzero value before the
    // load.
    const DisplaySoundSettings displayExtras{.paMonitor = 2, .headphoneLevel = 2, .userPitchLow = 1,
                                             .userPitchMid = 1, .userPitchHigh = 1, .sensorType = 1};
    const KeySetSettings keyExtras{.user1Key = 3, .user2Key = 3, .temperatureUnit = 1,
                                   .temperatureOffset = -1.5};
    MemoryImage image{};
    image.fill(0xA5);

    // Loading from an all-0xA5 image zeroes those fields, so they keep nothing from the image.
    DisplaySoundSettings display = displayExtras;
    display.load(image);
    EXPECT_EQ(display.paMonitor + display.headphoneLevel + display.userPitchLow +
                  display.userPitchMid + display.userPitchHigh + display.sensorType,
              0);
    KeySetSettings keys = keyExtras;
    keys.load(image);
    EXPECT_EQ(keys.user1Key + keys.user2Key + keys.temperatureUnit, 0);
    EXPECT_EQ(keys.temperatureOffset, 0.0);

    // Objects holding the extra values must store the same image as default objects, which proves
    // the extras own no bits.
    MemoryImage withExtras = image;
    displayExtras.store(withExtras);
    keyExtras.store(withExtras);
    MemoryImage withoutExtras = image;
    DisplaySoundSettings{}.store(withoutExtras);
    KeySetSettings{}.store(withoutExtras);
    EXPECT_EQ(withExtras, withoutExtras);
}

} // namespace
} // namespace kt57
