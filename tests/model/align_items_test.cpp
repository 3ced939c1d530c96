// The alignment items: their places in the image, the parts of their words, typed values and
// their ranges, the channels offered and what the dialog shows of one.

#include "model/AlignmentItems.h"

#include "model/Document.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <string>

namespace kt57 {
namespace {

using test::patternImage;

// Items 0..6 take bytes 70..77 around byte 74, which holds the two hysteresis nibbles.
constexpr std::size_t kByteOfItem[] = {70, 71, 72, 73, 75, 76, 77};

// Every value is set to 99 first, so the test can see that load sets items with no place in the
// image to 0.
TEST(AlignValues, LoadTakesEachItemFromItsPlaceInTheImage)
{
    MemoryImage image = patternImage(3);
    // 0xA5 gives byte 74 two distinct nibbles: item 12 must read 5 and item 13 must read 10.
    image[74] = 0xA5;
    // Bytes 82..85 hold the first tuning point high byte first, so 01 23 45 67 reads as
    // 0x01234567.
    image[82] = 0x01, image[83] = 0x23, image[84] = 0x45, image[85] = 0x67;

    AlignValues values;
    values.values.fill(99);
    values.load(image);

    for (int item = 0; item <= 6; ++item)
        EXPECT_EQ(values.values[item], image[kByteOfItem[item]]) << "item " << item;
    EXPECT_EQ(values.values[10], image[87]);
    EXPECT_EQ(values.values[11], image[93]);
    EXPECT_EQ(values.values[12], 0x5) << "low nibble of byte 74";
    EXPECT_EQ(values.values[13], 0xA) << "high nibble of byte 74";
    for (int item : {7, 8, 9, 14, 15})
        EXPECT_EQ(values.values[item], 0) << "item " << item << " has no place in the image";
    EXPECT_EQ(values.tuningPoints[0], 0x01234567u);
    EXPECT_EQ(values.tuningPoints[1],
              std::uint32_t{image[88]} << 24 | std::uint32_t{image[89]} << 16 | image[90] << 8 | image[91]);
}

TEST(AlignValues, StoreWritesBackOnlyTheItemsPlaces)
{
    const MemoryImage before = patternImage(9);
    AlignValues values;
    values.load(before);
    // Every item gets 200 plus its number, including items 7, 8, 9, 14 and 15, which have no place
    // and must not appear in the image.
    for (int item = 0; item < kAlignItemCount; ++item)
        values.values[item] = 200 + item;
    values.values[12] = 0x3;
    values.values[13] = 0xC;
    values.tuningPoints = {0x11223344u, 0x55667788u};

    MemoryImage image = before;
    values.store(image);

    MemoryImage expected = before;
    for (int item = 0; item <= 6; ++item)
        expected[kByteOfItem[item]] = static_cast<std::uint8_t>(200 + item);
    // Item 13 goes to the high nibble and item 12 to the low one: 0xC << 4 | 0x3 = 0xC3.
    expected[74] = 0xC3;
    expected[87] = 210;
    expected[93] = 211;
    const std::uint8_t points[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    // The second tuning point skips byte 86 and lands in bytes 88..91, also high byte first.
    std::copy(points, points + 4, expected.begin() + 82);
    std::copy(points + 4, points + 8, expected.begin() + 88);
    EXPECT_EQ(image, expected) << "bytes 78..81, 86 and 92 and everything outside 70..93 stay";
}

TEST(AlignItems, ReplaceWordPartKeepsEveryOtherBit)
{
    struct Case {
        WordPart part;
        int value;
        std::uint16_t expected;
    };
    // On 0xABCD the first byte is the high one: FirstByte 0x12 gives 0x12CD, FirstByteLowNibble 7
    // gives 0xA7CD, and -5 becomes the byte 0xFB.
    const Case cases[] = {
        {WordPart::FirstByte, 0x12, 0x12CD},
        {WordPart::SecondByte, 0x12, 0xAB12},
        {WordPart::FirstByteLowNibble, 0x7, 0xA7CD},
        {WordPart::FirstByteHighNibble, 0x7, 0x7BCD},
        {WordPart::SecondByteLowNibble, 0x7, 0xABC7},
        {WordPart::FirstByte, -5, 0xFBCD},  // a signed item keeps its two's complement byte
        {WordPart::None, 0x12, 0xABCD},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaceWordPart(0xABCD, c.part, c.value), c.expected) << "value " << c.value;
}

TEST(AlignItems, TypedTextIsReadAsItsLeadingIntegerAndClampedToTheItem)
{
    struct Case {
        const char* text;
        int item;
        int expected;
    };
    // The cases set these ranges: item 0 is 0..255, items 12 and 13 are 0..15, and item 15 reaches
    // down to -15. Leading spaces and a plus sign are accepted, and reading stops at the first
    // non-digit.
    const Case cases[] = {
        {"300", 0, 255},    // 0..255 item
        {"20", 12, 15},     // nibble item
        {"-5", 13, 0},
        {"  42", 4, 42},    // "%3d" as the slider leaves it
        {"+7", 12, 7},
        {"1a2", 0, 1},      // leading digits only
        {"abc", 0, 0},      // no digits
        {"", 0, 0},
        {"-20", 15, -15},   // the signed item
        {"99999999999999", 0, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clampToItem(c.item, leadingInteger(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(AlignItems, ValueTextIsDecimalOrErrorWhileUnavailable)
{
    // The value is printed in decimal with its sign, and replaced by Error when the second
    // argument is true.
    EXPECT_EQ(alignValueText(-7, false), "-7");
    EXPECT_EQ(alignValueText(255, false), "255");
    EXPECT_EQ(alignValueText(255, true), "Error");
}

TEST(AlignItems, OnlyMrChannelsInUseAndNotWxAreOffered)
{
    ImageData data;
    // Channels are given by their 1-based numbers, and usableAlignChannels returns 0-based
    // indices, so channel 3 is index 2.
    data.image = test::imageWithMrChannels({{3, test::kAmHz}, {7, test::kFmHz}, {150, test::kAmHz}});
    unpackImage(data);
    data.table.entries[150].empty = 0;  // a BOOK GROUP channel is never offered
    EXPECT_EQ(usableAlignChannels(data.table), (std::vector<int>{2, 6, 149}));

    data.table.entries[6].mode = ModeWx;
    EXPECT_EQ(usableAlignChannels(data.table), (std::vector<int>{2, 149}));
    // The index is turned back into the channel number, right-aligned in three places: 2 gives "
    // 3".
    EXPECT_EQ(alignChannelNumberText(2), " 3");
    EXPECT_EQ(alignChannelNumberText(149), "150");
}

TEST(AlignItems, ChannelTextsFollowTheMode)
{
    ChannelData am;
    am.mode = ModeAm;
    am.amStep = AmStep833;
    am.rxMHz = 118.005;
    // For an AM channel the FM step shows ---, and a simplex channel shows ---.--- for its
    // transmit frequency.
    const AlignChannelTexts amTexts = alignChannelTexts(am, false);
    EXPECT_EQ(amTexts.band, "AM");
    EXPECT_EQ(amTexts.amStep, "8.33k");
    EXPECT_EQ(amTexts.fmStep, "---");
    EXPECT_EQ(amTexts.rxFrequency, "118.005");
    EXPECT_EQ(amTexts.txFrequency, "---.---");
    EXPECT_EQ(amTexts.split, "Simplex");

    ChannelData fm;
    fm.mode = ModeFm;
    fm.fmStep = 2;
    fm.rxMHz = 156.8;
    fm.split = 1;
    fm.txMHz = 157.4;
    const AlignChannelTexts fmTexts = alignChannelTexts(fm, false);
    EXPECT_EQ(fmTexts.band, "FM");
    EXPECT_EQ(fmTexts.amStep, "---");
    EXPECT_EQ(fmTexts.fmStep, "12.5k");
    EXPECT_EQ(fmTexts.rxFrequency, "156.800");
    // The receive frequency shows three decimals, but the transmit frequency shows six.
    EXPECT_EQ(fmTexts.txFrequency, "157.400000");
    EXPECT_EQ(fmTexts.split, "Split");

    // Passing true marks the channel unavailable, and every text then reads Error.
    const AlignChannelTexts unavailable = alignChannelTexts(fm, true);
    for (const std::string* text : {&unavailable.band, &unavailable.amStep, &unavailable.fmStep,
                                    &unavailable.rxFrequency, &unavailable.txFrequency, &unavailable.split})
        EXPECT_EQ(*text, "Error");
}

} // namespace
} // namespace kt57
