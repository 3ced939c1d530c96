// The built-in image: a radio with MR channel 1 and Book channel 1 in use, ten weather
// channels named "WX" plus their number, and an unprogrammed serial number.

#include "ImageLayout.h"
#include "MemoryImage.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace kt57 {

namespace {

using Record = std::array<std::uint8_t, layout::kRecordSize>;

// The VFO and channel records differ only in their second byte. Each one is copied whole into
// every record slot it fills.
constexpr Record kVfoRecord{0x0D, 0x58, 0x24, 0x24, 0x24, 0x24, 0x24,
                            0x24, 0x24, 0x24, 0x49, 0xC0, 0x49, 0xC0};
constexpr Record kChannelRecord{0x0D, 0x48, 0x24, 0x24, 0x24, 0x24, 0x24,
                                0x24, 0x24, 0x24, 0x49, 0xC0, 0x49, 0xC0};
// TAG bytes 5 and 6 carry the weather channel's number as two decimal digits.
constexpr Record kWeatherRecord{0x0D, 0x48, 0x20, 0x21, 0x2F, 0x00, 0x00,
                                0x24, 0x24, 0x24, 0x49, 0xC0, 0x49, 0xC0};
// There are ten weather records and 250 MR and Book records. Book channel 1 sits in slot 150 of
// the same in-use bitmap as MR slot 0.
constexpr int kWeatherChannelCount = 10;
constexpr int kMrBookRecordCount = 250;
constexpr int kFirstBookSlot = 150;

void put(MemoryImage& image, std::size_t offset, std::initializer_list<std::uint8_t> bytes)
{
    std::copy(bytes.begin(), bytes.end(), image.begin() + offset);
}

void putRecord(MemoryImage& image, std::size_t offset, const Record& record)
{
    std::copy(record.begin(), record.end(), image.begin() + offset);
}

void markSlotInUse(MemoryImage& image, int slot)
{
    // Each slot has one bit, with eight slots to a byte, so slot 150 is byte 18 with bit argument
    // 6. Writing 0 marks the slot in use, while every other slot keeps the 1 left by the fill.
    writeBits(image, layout::kEmptyBitmap + slot / 8, slot % 8, 1, 0);
}

MemoryImage makeDefaultImage()
{
    MemoryImage image;
    // Filling with 0xFF first means every byte that no later put writes stays 0xFF.
    image.fill(0xFF);

    put(image, layout::kFirmwareVersion, {0x00, 0x00, 0x81, 0xA1, 0x00, 0x01, 0xFE, 0x00});

    markSlotInUse(image, 0);
    markSlotInUse(image, kFirstBookSlot);

    put(image, layout::kCurrentMr, {0x00, 0x00, 0x00, 0x80, 0x38, 0xFF, 0xFC});
    put(image, 48, {0x00, 0x00});
    put(image, 68, {0x00, 0x00});

    put(image, layout::kAlignment,
        {0x0A, 0xA0, 0x0A, 0xA0, 0x01, 0x7F, 0x7F, 0x7F, 0x1F, 0x00, 0x00, 0x7F,
         0x00, 0xA7, 0xD8, 0xC0, 0xFF, 0x24, 0x00, 0xEC, 0x82, 0xE0, 0xFF, 0xB0});
    put(image, layout::kAdjustmentData,
        {0x0A, 0xEC, 0x0D, 0xA7, 0x08, 0x31, 0x00, 0x36, 0x04,
         0x20, 0xFF, 0x57, 0x14, 0x37, 0x04, 0x30, 0xEF, 0xE8});
    put(image, layout::kCommonParams,
        {0xB2, 0x89, 0x76, 0x58, 0x2C, 0x00, 0x00, 0x00, 0x16, 0x03, 0x40, 0x08});

    putRecord(image, layout::kVfoA, kVfoRecord);
    putRecord(image, layout::kVfoB, kVfoRecord);

    // The number goes in as two digits: n = 7 gives bytes 0 and 7, and n = 10 gives 1 and 0.
    // Record n lands (n - 1) record sizes past kWeatherChannels.
    for (int n = 1; n <= kWeatherChannelCount; ++n) {
        Record record = kWeatherRecord;
        record[5] = static_cast<std::uint8_t>(n / 10);
        record[6] = static_cast<std::uint8_t>(n % 10);
        putRecord(image, layout::kWeatherChannels + layout::kRecordSize * (n - 1), record);
    }
    // Every MR and Book record gets the channel record, whether its slot is marked in use or not.
    for (int i = 0; i < kMrBookRecordCount; ++i)
        putRecord(image, layout::kMrChannels + layout::kRecordSize * i, kChannelRecord);

    return image;
}

} // namespace

const MemoryImage& defaultImage()
{
    // The image is built once, on the first call, and kept for the rest of the run. Every caller
    // gets a reference to that same image.
    static const MemoryImage image = makeDefaultImage();
    return image;
}

} // namespace kt57
