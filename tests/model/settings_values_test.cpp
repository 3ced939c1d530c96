// Properties shared by every settings value object: each field lives in its own bits, a load
// followed by a store changes nothing in an image that holds valid values, and no store ever
// touches a bit outside the object's fields.

#include "model/CommonSettings.h"
#include "model/MemoryImage.h"
#include "model/SystemSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace kt57 {
namespace {

using Rng = std::mt19937;

// Where a field lives and how many values it takes.
template <class T>
struct FieldBits {
    // The field's name, shown through SCOPED_TRACE when a check fails.
    const char* name;
    // A pointer to member, so that one test body can read and write any int field of T.
    int T::*member;
    // The byte of the image that holds the field.
    std::size_t offset;
    // The field's bits within that byte.
    std::uint8_t mask;
    // The number of valid values, counted from 0. The tests step a field to (v+1) % valueCount, so
    // a wrong count writes an invalid value.
    int valueCount;
};

// Only declared here: each settings type has a specialization giving its fields, the bits its
// store writes outside them, and how to make a random image round-trip.
template <class T>
struct Layout;

template <>
struct Layout<SystemSettings> {
    using S = SystemSettings;
    // Current Mode WX is left out: its rule ties it to Weather Band (see the rule tests).
    static std::vector<FieldBits<S>> fields()
    {
        return {
            {"vfoAB", &S::vfoAB, 44, 0x40, 2},
            {"currentMode", &S::currentMode, 44, 0xB8, 3},
            {"emergencyMode", &S::emergencyMode, 44, 0x04, 2},
            {"anlStatus", &S::anlStatus, 45, 0x80, 2},
            {"dualWatch", &S::dualWatch, 45, 0x40, 2},
            {"weatherBand", &S::weatherBand, 7, 0x04, 2},
            {"txExpansion833k", &S::txExpansion833k, 47, 0x02, 2},
            {"txExpansion", &S::txExpansion, 47, 0x01, 2},
            {"receiveExpansion", &S::receiveExpansion, 47, 0x04, 2},
            {"bookOnly", &S::bookOnly, 47, 0x08, 2},
        };
    }
    // Bit 0 of byte 46 is the reserved flag: store clears it, although it belongs to no listed
    // field.
    static std::vector<std::pair<std::size_t, std::uint8_t>> otherWrittenBits() { return {{46, 0x01}}; }
    static void makeValid(MemoryImage& image, Rng& rng)
    {
        static constexpr std::uint8_t kModeBits[] = {0x80, 0x20, 0x10};
        // Sets exactly one of the VFO, MR and Book MR bits. WX is never chosen, so the random
        // weather band bit in byte 7 can stay as it is.
        image[44] = static_cast<std::uint8_t>((image[44] & ~0xB8) | kModeBits[rng() % 3]);
        // The reserved flag must already be clear, or store would change the byte.
        image[46] &= 0xFE;
    }
};

template <>
struct Layout<DisplaySoundSettings> {
    using S = DisplaySoundSettings;
    static std::vector<FieldBits<S>> fields()
    {
        return {
            {"scanPauseLamp", &S::scanPauseLamp, 112, 0x10, 2},
            {"lampMode", &S::lampMode, 113, 0xC0, 3},
            {"dimmer", &S::dimmer, 115, 0x0C, 4},
            {"powerOnBeep", &S::powerOnBeep, 115, 0xC0, 4},
            {"keypadBeeper", &S::keypadBeeper, 115, 0x10, 2},
            {"wxMode", &S::wxMode, 123, 0x30, 2},
            {"bookMode", &S::bookMode, 123, 0x0C, 3},
            {"mrMode", &S::mrMode, 123, 0x03, 3},
            {"sidetoneLevel", &S::sidetoneLevel, 81, 0xFF, 3},
            {"beepLevel", &S::beepLevel, 118, 0xFF, 3},
            {"afVolumeLevel", &S::afVolumeLevel, 117, 0xFF, 32},
        };
    }
    static std::vector<std::pair<std::size_t, std::uint8_t>> otherWrittenBits() { return {}; }
    static void makeValid(MemoryImage& image, Rng&)
    {
        // Levels 3 and up store as 0, so only 0 to 2 survive a round trip.
        image[81] %= 3;
        // Clearing 0x20 leaves wxMode at 0 or 1, because 2 and 3 store as 0.
        image[123] &= ~0x20;
    }
};

template <>
struct Layout<TxRxSettings> {
    using S = TxRxSettings;
    static std::vector<FieldBits<S>> fields()
    {
        return {
            {"sqlLevel", &S::sqlLevel, 114, 0x0F, 9},
            {"rxSave", &S::rxSave, 113, 0x07, 7},
            {"scanStopResume", &S::scanStopResume, 112, 0x80, 2},
            {"dwPri", &S::dwPri, 112, 0x40, 2},
            {"priTime", &S::priTime, 114, 0xE0, 6},
            {"tot", &S::tot, 113, 0x30, 4},
        };
    }
    static std::vector<std::pair<std::size_t, std::uint8_t>> otherWrittenBits() { return {}; }
    // No TxRx field has such a rule here, so any random image round-trips.
    static void makeValid(MemoryImage&, Rng&) {}
};

template <>
struct Layout<KeySetSettings> {
    using S = KeySetSettings;
    static std::vector<FieldBits<S>> fields()
    {
        return {
            {"lockStatus", &S::lockStatus, 112, 0x08, 2},
            {"pttKeyDialLock", &S::pttKeyDialLock, 112, 0x07, 7},
            {"emergencyFunction", &S::emergencyFunction, 112, 0x20, 2},
            {"weatherAlertFunction", &S::weatherAlertFunction, 116, 0x03, 4},
            {"internalMic", &S::internalMic, 119, 0x40, 2},
            {"vox", &S::vox, 120, 0x80, 2},
            {"voxDelay", &S::voxDelay, 120, 0x30, 4},
            {"voxSensitivity", &S::voxSensitivity, 121, 0xFF, 8},
            {"dialVol", &S::dialVol, 119, 0x20, 2},
        };
    }
    static std::vector<std::pair<std::size_t, std::uint8_t>> otherWrittenBits() { return {}; }
    static void makeValid(MemoryImage& image, Rng&)
    {
        // Code 0 stores as code 2, so a nonzero code is needed for a byte-identical round trip.
        if ((image[112] & 0x07) == 0)
            image[112] |= 0x02;
    }
};

MemoryImage randomImage(Rng& rng)
{
    MemoryImage image;
    // rng() gives 32-bit values, and the cast keeps the low 8 bits.
    for (auto& byte : image)
        byte = static_cast<std::uint8_t>(rng());
    return image;
}

template <class T>
MemoryImage loadThenStore(const MemoryImage& image)
{
    T values;
    values.load(image);
    // Store writes into a copy, so the caller keeps the original for comparison.
    MemoryImage result = image;
    values.store(result);
    return result;
}

template <class T>
class SettingsValues : public testing::Test {};

using ValueObjects = testing::Types<SystemSettings, DisplaySoundSettings, TxRxSettings, KeySetSettings>;
TYPED_TEST_SUITE(SettingsValues, ValueObjects);

TYPED_TEST(SettingsValues, LoadThenStoreLeavesAValidImageByteIdentical)
{
    // A fixed seed makes every round reproducible, and ASSERT stops at the first failing round.
    Rng rng(20240601);
    for (int round = 0; round < 200; ++round) {
        MemoryImage image = randomImage(rng);
        Layout<TypeParam>::makeValid(image, rng);
        ASSERT_EQ(loadThenStore<TypeParam>(image), image) << "round " << round;
    }
}

// On a valid image, stepping one field by one value must change only that field's mask bits at its
// offset, and a fresh load must read the new value.
TYPED_TEST(SettingsValues, EachFieldIsReadAndWrittenInItsOwnBitsOnly)
{
    Rng rng(7);
    for (int round = 0; round < 20; ++round) {
        MemoryImage image = randomImage(rng);
        Layout<TypeParam>::makeValid(image, rng);
        for (const auto& field : Layout<TypeParam>::fields()) {
            SCOPED_TRACE(field.name);
            TypeParam values;
            values.load(image);
            // For example, dimmer with valueCount 4 loaded as 3 becomes 0, so the value stays in
            // range.
            const int changed = (values.*field.member + 1) % field.valueCount;
            values.*field.member = changed;
            MemoryImage stored = image;
            values.store(stored);

            for (std::size_t i = 0; i < kImageSize; ++i) {
                const std::uint8_t ownBits = i == field.offset ? field.mask : 0;
                // The XOR marks every changed bit, and once the field's own bits are masked out,
                // nothing may remain.
                ASSERT_EQ((stored[i] ^ image[i]) & ~ownBits, 0) << "byte " << i;
            }
            TypeParam reread;
            reread.load(stored);
            EXPECT_EQ(reread.*field.member, changed);
        }
    }
}

// These images are not made valid, so store may rewrite invalid values, but only inside the union
// of the field masks and otherWrittenBits.
TYPED_TEST(SettingsValues, StoreTouchesNoBitOutsideItsFieldsInAnyImage)
{
    std::vector<std::uint8_t> fieldBits(kImageSize, 0);
    // Fields that share a byte, such as KeySet's three at 112, OR their masks together.
    for (const auto& field : Layout<TypeParam>::fields())
        fieldBits[field.offset] |= field.mask;
    for (const auto& [offset, mask] : Layout<TypeParam>::otherWrittenBits())
        fieldBits[offset] |= mask;

    Rng rng(99);
    for (int round = 0; round < 200; ++round) {
        const MemoryImage image = randomImage(rng);
        const MemoryImage stored = loadThenStore<TypeParam>(image);
        for (std::size_t i = 0; i < kImageSize; ++i)
            ASSERT_EQ((stored[i] ^ image[i]) & ~fieldBits[i], 0) << "round " << round << " byte " << i;
        // Whatever the first store settled, a second one keeps.
        ASSERT_EQ(loadThenStore<TypeParam>(stored), stored) << "round " << round;
    }
}

} // namespace
} // namespace kt57
