// What differs between two opened images, by name and as bytes.

#include "exchange/ImageDiff.h"

#include "model/ChannelTable.h"
#include "model/ImageLayout.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace kt57 {
namespace {

using Lines = std::vector<std::string>;

ImageData opened(const MemoryImage& image)
{
    ImageData data;
    data.image = image;
    unpackImage(data);
    return data;
}

// The default image, and the default image changed by `edit` and saved as File Save saves it.
Lines differencesAfter(const std::function<void(ImageData&)>& edit, const FileTrailer& trailer = {})
{
    ImageData changed = opened(defaultImage());
    edit(changed);
    packImage(changed);
    ImageData saved = opened(defaultImage());
    packImage(saved);
    return imageDifferences(opened(saved.image), {}, opened(changed.image), trailer);
}

TEST(ImageDiff, AnImageIsTheSameAsItself)
{
    // The pattern images hold bytes the default image never has, so a read that is not symmetric
    // would show up here.
    for (const MemoryImage& image : {defaultImage(), test::patternImage(7), test::patternImage(200)}) {
        const ImageData data = opened(image);
        EXPECT_EQ(imageDifferences(data, {}, opened(image), {}), Lines{});
    }
}

TEST(ImageDiff, ChannelsDifferFieldByField)
{
    // BOOK 1 is entries[150]. The lines come in channel order, MR before BOOK, and within a
    // channel the in-use change comes first, then TAG, then rx with three decimals.
    EXPECT_EQ(differencesAfter([](ImageData& data) {
                  ChannelData& mr3 = data.table.entries[2];
                  mr3.empty = 0;
                  mr3.rxHz = 121500000;
                  mr3.tag = "TOWER";
                  data.table.entries[151].empty = 0;
                  data.table.entries[151].tag = "GROUND";
                  data.table.entries[150].skip = 1;
                  data.table.entries[0].empty = 1;
              }),
              (Lines{"MR 1: in use -> empty", "MR 3: empty -> in use", "MR 3: TAG \"\" -> \"TOWER\"",
                     "MR 3: rx 118.000 -> 121.500", "BOOK 1: skip off -> on",
                     "BOOK 2: empty -> in use", "BOOK 2: TAG \"\" -> \"GROUND\""}));
}

TEST(ImageDiff, SettingsDifferByTheirDialogLabelsAndItems)
{
    // Settings are named by their dialog page, label and item text. The raw byte written into the
    // VFO A record shows as its receive frequency, not as a byte.
    EXPECT_EQ(differencesAfter([](ImageData& data) {
                  data.system.vfoAB = 1;
                  layout::writeField(data.image, layout::kDimmer, 0);
                  layout::writeField(data.image, layout::kSqlLevel, 3);
                  layout::writeField(data.image, layout::kPriTime, 0);
                  data.image[layout::kVfoA + 10] = 0x4B;
              }),
              (Lines{"System Parameters: VFO A/B: VFO A -> VFO B", "Display & Sound: DIMMER: LV3 -> LV1",
                     "TX/RX: SQL Level: 6 -> 3", "TX/RX: PRI Time: 2 Sec -> 500 mS",
                     "VFO A: Receive Frequency: 118.000 -> 121.200"}));
}

TEST(ImageDiff, IdentityBytesAndTrailer)
{
    // Only the changed side carries a trailer, so byte 4 is compared against zero.
    FileTrailer trailer{};
    trailer[4] = 1;
    EXPECT_EQ(differencesAfter(
                  [](ImageData& data) {
                      data.image[layout::kSerialNumber] = 0x12;
                      data.image[layout::kFirmwareVersion + 1] = 0x24;
                      // This byte belongs to no named field, so it is listed as raw hex.
                      data.image[0x0F00] = 0x5B;
                      data.image[layout::kCurrentMr] = 0;
                  },
                  trailer),
              (Lines{"Serial No: #Q###### -> 1D######", "FW Version: 0.00 -> 0.24",
                     "byte 0x0f00: ff -> 5b", "trailer byte 4: 00 -> 01"}));
}

TEST(ImageDiff, BytesNoNamedFieldShowsAreListed)
{
    const ImageData a = opened(defaultImage());
    MemoryImage changed = defaultImage();
    // A simplex channel's transmit count, and a bit of the record that holds no field.
    changed[recordOffset(250) + 13] ^= 0x01;
    changed[recordOffset(0)] ^= 0x10;
    // The bitmap bit of a slot past the last BOOK channel.
    changed[layout::kEmptyBitmap + 31] ^= 0x80;
    const Lines lines = imageDifferences(a, {}, opened(changed), {});
    EXPECT_EQ(lines, (Lines{"byte 0x0027: ff -> 7f", "byte 0x00a5: c0 -> c1", "byte 0x0124: 0d -> 1d"}));
}

TEST(ImageDiff, EveryByteThatDiffersShowsSomehow)
{
    std::mt19937 random(13);
    for (int run = 0; run < 300; ++run) {
        MemoryImage a;
        for (std::uint8_t& byte : a)
            byte = static_cast<std::uint8_t>(random());
        MemoryImage b = a;
        // Each run flips one to three random bits. Two flips can land on the same bit and cancel,
        // so the expectation is whether the bytes actually differ, not that a flip took place.
        for (int changes = 1 + run % 3; changes > 0; --changes)
            b[random() % kImageSize] ^= static_cast<std::uint8_t>(1 << (random() % 8));
        const ImageData openedA = opened(a);
        const ImageData openedB = opened(b);
        EXPECT_EQ(imageDifferences(openedA, {}, openedB, {}).empty(), openedA.image == openedB.image)
            << "run " << run;
    }
}

TEST(ImageDiff, WhatOpeningRepairsIsNoDifference)
{
    MemoryImage blank = defaultImage();
    const std::size_t record = recordOffset(4);
    // The record of MR 5 gets bytes that opening takes as blank and replaces with a filled-in
    // record.
    blank[record + 10] = 0xFF;
    blank[record + 11] = 0xFF;
    // The record as opening puts it in place of a blank one.
    MemoryImage repaired = blank;
    // The repaired copy starts from the VFO A record and is then patched the way opening fills a
    // blank record, so both images open to the same channel.
    std::copy_n(defaultImage().begin() + layout::kVfoA, layout::kRecordSize, repaired.begin() + record);
    repaired[record + 1] = 0x48;
    for (std::size_t i : {10, 12})
        repaired[record + i] = 0x49, repaired[record + i + 1] = 0xC0;
    EXPECT_EQ(imageDifferences(opened(blank), {}, opened(repaired), {}), Lines{});
}

} // namespace
} // namespace kt57
