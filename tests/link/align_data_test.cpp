// What the Alignment dialog does with the radio: tune, commit item values word by word, measure,
// run a live setting, and end; byte by byte against a scripted line with the cable's echo.

#include "support/CloneBench.h"

#include "link/AlignData.h"
#include "model/Document.h"
#include "model/ProgramState.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using namespace radio;
using test::kAmHz;
using test::kFmHz;

// Drives CAlignData over a scripted serial line and checks the exact bytes it sends, the item
// values it keeps and what reaches the image. The helpers build frames as the radio expects them:
// a code, a count byte equal to the data size plus one, the data, and an 8-bit sum, where sum8
// keeps only the low byte of the total. Each test queues the radio's answers first, calls one
// dialog method, then compares device.written() with frames built by these helpers. Word commands
// 0xF0 and 0xF1 carry big-endian addresses and values, so every item commit is a read followed by
// a write of the same word.
std::uint8_t sum8(std::uint8_t command, const Bytes& bytes)
{
    unsigned sum = command;
    for (std::uint8_t byte : bytes)
        sum += byte;
    return static_cast<std::uint8_t>(sum);
}

// What the computer sends: the command frame.
Bytes command(std::uint8_t code, const Bytes& data = {})
{
    // The count covers the data plus the count byte itself; for example command('0', {4}) is '0',
    // 2, 4, then the low byte of '0' + 2 + 4.
    const Bytes counted = Bytes{static_cast<std::uint8_t>(data.size() + 1)} + data;
    return Bytes{code} + counted + Bytes{sum8(code, counted)};
}

// What the radio answers a command with a reply frame.
Bytes reply(std::uint8_t code, const Bytes& data)
{
    // Same layout as command(), but kAck takes the code's place on the line while the checksum
    // still includes the code, so a reply only matches the command it answers.
    const Bytes counted = Bytes{static_cast<std::uint8_t>(data.size() + 1)} + data;
    return Bytes{kAck} + counted + Bytes{sum8(code, counted)};
}

Bytes word(std::uint16_t value)
{
    // Big-endian: 0x1122 becomes 0x11, 0x22.
    return {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

// Word read and write requests, then the radio's replies to them, each carrying the word's value.
Bytes readWord(std::uint16_t address) { return command(0xF0, word(address)); }
Bytes writeWord(std::uint16_t address, std::uint16_t value) { return command(0xF1, word(address) + word(value)); }
Bytes wordRead(std::uint16_t value) { return reply(0xF0, word(value)); }
Bytes wordWritten(std::uint16_t value) { return reply(0xF1, word(value)); }

// MR channels 2 (AM), 5 (FM) and 9 in use, and a few alignment values.
ImageData alignImage()
{
    // Resets shared program state, which the later checks on g_bDataChanged depend on.
    resetProgramState();
    ImageData data;
    data.image = test::imageWithMrChannels({{2, kAmHz}, {5, kFmHz}, {9, 118000000}});
    // Bytes 70 and 71 back items 0 and 1. Byte 74, 0x35, splits into item 12 = 5 from its low
    // nibble and item 13 = 3 from its high nibble.
    data.image[70] = 11;
    data.image[71] = 22;
    data.image[74] = 0x35;
    unpackImage(data);
    return data;
}

class AlignDataTest : public testing::Test, public CloneBench {
protected:
    // Members initialise in order: the image is built, then copied into original for the abandon
    // check, then the link and dialog are made over the bench's port and delay.
    ImageData data = alignImage();
    const MemoryImage original = data.image;
    AlignLink alignLink{port, delay};
    CAlignData align{data.table, data.image, alignLink};
};

TEST_F(AlignDataTest, OffersTheUsableMrChannelsAndStartsOnTheFirst)
{
    // Indices are zero-based, so MR channels 2, 5 and 9 show as 1, 4 and 8.
    EXPECT_EQ(align.channels(), (std::vector<int>{1, 4, 8}));
    EXPECT_EQ(align.selection(), 0);
    EXPECT_EQ(align.record().rxHz, kAmHz);
    EXPECT_FALSE(align.unavailable());
    EXPECT_EQ(align.value(0), 11);
    EXPECT_EQ(align.value(12), 5);
    EXPECT_EQ(align.value(13), 3);
}

TEST_F(AlignDataTest, CommitReadsTheWordReplacesTheItemsPartAndWritesItBack)
{
    struct Case {
        const char* what;
        int item;
        const char* text;
        std::uint16_t address;
        std::uint16_t before;
        std::uint16_t after;
        int value;
    };
    // Each case is one read-modify-write. Item 0 is the high byte of word 35, clamped to 0..255,
    // so 300 gives 0xFF; item 1 is its low byte. Items 12 and 13 are the nibbles of word 37's high
    // byte, clamped to 0..15. Item 15 is word 40's signed high byte, so -3 is stored as 0xFD.
    const Case cases[] = {
        {"300 into a 0..255 item", 0, "300", 35, 0x1122, 0xFF22, 255},
        {"second byte", 1, "7", 35, 0x1122, 0x1107, 7},
        {"20 into a nibble", 12, "20", 37, 0xA0CD, 0xAFCD, 15},
        {"-5 into the high nibble", 13, "-5", 37, 0xAFCD, 0x0FCD, 0},
        {"the signed item", 15, "-3", 40, 0x0044, 0xFD44, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh bench and dialog per case keep each case's queued replies and written log apart.
        CloneBench bench;
        CAlignData fresh(data.table, data.image, AlignLink{bench.port, bench.delay});
        bench.device.queueBytes(wordRead(c.before) + wordWritten(c.after));

        EXPECT_TRUE(fresh.commitText(c.item, c.text));

        EXPECT_EQ(bench.device.written(), readWord(c.address) + writeWord(c.address, c.after));
        EXPECT_EQ(fresh.value(c.item), c.value);
        EXPECT_TRUE(fresh.valuesChanged());
    }
}

TEST_F(AlignDataTest, AFailedReadOrWriteKeepsTheValue)
{
    // The first script refuses the read; the second accepts the read and refuses the write. Either
    // way item 0 stays 11 and nothing counts as changed.
    for (const Bytes& script : {Bytes{kNak}, wordRead(0x1122) + Bytes{kNak}}) {
        CloneBench bench;
        CAlignData fresh(data.table, data.image, AlignLink{bench.port, bench.delay});
        bench.device.queueBytes(script);
        EXPECT_FALSE(fresh.commit(0, 99));
        EXPECT_EQ(fresh.value(0), 11);
        EXPECT_FALSE(fresh.valuesChanged());
    }
}

TEST_F(AlignDataTest, ARefusedChannelMakesTheRadioUnavailableUntilAChangeSucceeds)
{
    device.queueBytes({kNak});
    EXPECT_FALSE(align.changeChannel(1));
    // Index 1 of channels() is sent as channel 4 in a '0' command.
    EXPECT_EQ(device.written(), command('0', {4}));
    EXPECT_TRUE(align.unavailable());
    EXPECT_TRUE(align.changed());
    EXPECT_EQ(align.valueText(0), "Error");

    // Clearing the log isolates whatever would be sent while the radio is unavailable.
    device.clearLog();
    EXPECT_FALSE(align.commit(0, 5));
    align.measure(0);
    EXPECT_FALSE(align.startLive(4));
    EXPECT_TRUE(device.written().empty()) << "nothing is sent while the radio is unavailable";

    device.queueBytes({kAck});
    EXPECT_TRUE(align.changeChannel(2));
    // A later successful change clears the unavailable state, and the values show again.
    EXPECT_EQ(device.written(), command('0', {8}));
    EXPECT_FALSE(align.unavailable());
    EXPECT_EQ(align.valueText(0), "11");
}

TEST_F(AlignDataTest, ChangedValuesGoIntoTheImageWhenTheChannelChanges)
{
    // 42 is 0x2A, so the high byte of 0x1122 becomes 0x2A. The final kAck answers the channel
    // change.
    device.queueBytes(wordRead(0x1122) + wordWritten(0x2A22) + Bytes{kAck});
    ASSERT_TRUE(align.commit(0, 42));
    EXPECT_EQ(data.image[70], 11) << "values reach the image only when stored";

    // Changing channel copies changed values into the image and resets valuesChanged.
    ASSERT_TRUE(align.changeChannel(1));
    EXPECT_EQ(data.image[70], 42);
    EXPECT_FALSE(align.valuesChanged());
    EXPECT_EQ(align.value(0), 42);
}

TEST_F(AlignDataTest, MeasureStoresTheRadiosOwnReadingInTheItem)
{
    // The 0x3C from the six-byte reading lands in the low byte of word 36; the high byte 0x44
    // stays as read.
    device.queueBytes(reply('1', {9, 8, 7, 0x3C, 5, 4}) + wordRead(0x4455) + wordWritten(0x443C));
    align.measure(3);

    EXPECT_EQ(device.written(), command('1') + readWord(36) + writeWord(36, 0x443C));
    EXPECT_EQ(align.value(3), 0x3C);
    EXPECT_EQ(align.value(1), 22) << "the other squelch item keeps its value";
}

TEST_F(AlignDataTest, AReadingOfAnotherLengthChangesNothing)
{
    // Five bytes instead of six: no word read or write follows.
    device.queueBytes(reply('1', {9, 8, 7, 0x3C, 5}));
    align.measure(0);
    EXPECT_EQ(device.written(), command('1'));
    EXPECT_EQ(align.value(0), 11);
    EXPECT_FALSE(align.valuesChanged());
}

TEST_F(AlignDataTest, TheAngleReadingIsShownAndNotWritten)
{
    device.queueBytes(reply('8', word(2879)));  // 50 steps of 57 and 29 over: rounded up
    align.measure(8);
    EXPECT_EQ(device.written(), command('8'));
    EXPECT_EQ(align.value(8), 51);
}

TEST_F(AlignDataTest, ReceiveTuningAlsoWritesTheTuningPoint)
{
    // The tuning point is the receive frequency divided by 10. Its high half goes to word 41 and
    // its low half to word 42, each by its own read then write.
    const std::uint32_t point = kAmHz / 10;
    device.queueBytes(wordRead(0x0100) + wordWritten(0x0180) + wordRead(0) + wordWritten(point >> 16) +
                      wordRead(0) + wordWritten(point & 0xFFFF));

    EXPECT_TRUE(align.commit(10, 0x80));

    EXPECT_EQ(device.written(), readWord(43) + writeWord(43, 0x0180) + readWord(41) + writeWord(41, point >> 16) +
                                    readWord(42) + writeWord(42, point & 0xFFFF));
    EXPECT_EQ(align.tuningPoint(0), point) << "the image will mirror what the radio holds";
    // storeValues copies the point into image bytes 82 to 85, most significant byte first.
    align.storeValues();
    EXPECT_EQ(data.image[82] << 24 | data.image[83] << 16 | data.image[84] << 8 | data.image[85], static_cast<int>(point));
}

TEST_F(AlignDataTest, ATuningWordThatCannotBeReadIsNotWritten)
{
    const std::uint32_t before = align.tuningPoint(1);
    const std::uint32_t point = kAmHz / 10;
    // The read of word 44, the high half, is refused, so that word is not written. Word 45 still
    // gets the low half, and the commit still succeeds.
    device.queueBytes(wordRead(0) + wordWritten(0x0010) + Bytes{kNak} + wordRead(0) + wordWritten(point & 0xFFFF));

    EXPECT_TRUE(align.commit(11, 0x10));

    EXPECT_EQ(device.written(), readWord(46) + writeWord(46, 0x0010) + readWord(44) + readWord(45) +
                                    writeWord(45, point & 0xFFFF));
    // Tuning point 1 keeps its old high half and takes the new low half.
    EXPECT_EQ(align.tuningPoint(1), (before & 0xFFFF0000u) | (point & 0xFFFF));
}

TEST_F(AlignDataTest, ATransmittingSliderItemStartsWithEndThenTransmitThenItsLevel)
{
    const int stored = align.value(5);
    // Three acks answer '5' (end), '4' (transmit) and '3', which carries the stored level.
    device.queueBytes({kAck, kAck, kAck});
    EXPECT_TRUE(align.startLive(5));
    EXPECT_EQ(device.written(), command('5') + command('4') + command('3', {static_cast<std::uint8_t>(stored)}));

    CloneBench refused;
    CAlignData other(data.table, data.image, AlignLink{refused.port, refused.delay});
    // '4' is refused, so the level command is never sent.
    refused.device.queueBytes({kAck, kNak});
    other.startLive(4);
    EXPECT_EQ(refused.device.written(), command('5') + command('4')) << "no level without the transmitter";
}

TEST_F(AlignDataTest, ReceiveTuningRunsWithoutTheTransmitter)
{
    device.queueBytes({kAck});
    align.startLive(10);
    // Item 10 goes straight to ':' with its value; no '5' or '4' comes first.
    EXPECT_EQ(device.written(), command(':', {static_cast<std::uint8_t>(align.value(10))}));
}

TEST_F(AlignDataTest, EndingALiveSetting)
{
    // finishLive sends '5', then commits 200 (0xC8) into the low byte of word 37.
    device.queueBytes(Bytes{kAck} + wordRead(0x1234) + wordWritten(0x12C8));
    align.finishLive(4, 200);
    EXPECT_EQ(device.written(), command('5') + readWord(37) + writeWord(37, 0x12C8));
    EXPECT_EQ(align.value(4), 200);

    CloneBench reference;
    CAlignData other(data.table, data.image, AlignLink{reference.port, reference.delay});
    reference.device.queueBytes({kAck, kAck});
    // Cancelling item 6 sends '7' with its stored value, then '5'.
    other.cancelLive(6);
    EXPECT_EQ(reference.device.written(),
              command('7', {static_cast<std::uint8_t>(other.value(6))}) + command('5'))
        << "the reference tuning goes back to its stored value";

    CloneBench power;
    CAlignData third(data.table, data.image, AlignLink{power.port, power.delay});
    power.device.queueBytes({kAck});
    // Cancelling item 4 sends only '5'.
    third.cancelLive(4);
    EXPECT_EQ(power.device.written(), command('5'));
}

TEST_F(AlignDataTest, EndStoresTheValuesAndLeavesAlignmentMode)
{
    device.queueBytes(wordRead(0x1122) + wordWritten(0x2A22) + Bytes{kAck});
    ASSERT_TRUE(align.commit(0, 42));
    device.clearLog();
    // Marks the dialog changed after the commit, so end() raises the global flag.
    align.markChanged();

    align.end();

    // end() writes the values into the image without a channel change, and sends only '6'.
    EXPECT_EQ(device.written(), command('6'));
    EXPECT_EQ(data.image[70], 42);
    EXPECT_EQ(g_bDataChanged, 1);
}

TEST_F(AlignDataTest, AnUnchangedDialogLeavesTheDataChangedFlagAlone)
{
    device.queueBytes({kAck});
    align.end();
    EXPECT_EQ(g_bDataChanged, 0);
}

TEST_F(AlignDataTest, AbandonEndsAnyMeasurementAndLeavesWithoutStoring)
{
    device.queueBytes(wordRead(0x1122) + wordWritten(0x2A22) + Bytes{kAck, kAck});
    ASSERT_TRUE(align.commit(0, 42));
    device.clearLog();
    align.markChanged();

    // abandon sends '5' and '6' but leaves the image and the global flag as they were, despite the
    // committed 42.
    align.abandon();

    EXPECT_EQ(device.written(), command('5') + command('6'));
    EXPECT_EQ(data.image, original);
    EXPECT_EQ(g_bDataChanged, 0);
}

TEST(AlignDataWithoutChannels, IsUnavailableFromTheStart)
{
    CloneBench bench;
    ImageData data;
    // No MR channel is in use, so the list is empty: the dialog starts unavailable and
    // changeChannel sends nothing.
    data.image = test::imageWithMrChannels({});
    unpackImage(data);
    CAlignData align(data.table, data.image, AlignLink{bench.port, bench.delay});
    EXPECT_TRUE(align.channels().empty());
    EXPECT_TRUE(align.unavailable());
    EXPECT_FALSE(align.changeChannel(0));
    EXPECT_TRUE(bench.device.written().empty());
}

} // namespace
} // namespace kt57
