// The live commands of alignment mode, byte by byte against a scripted line with the cable's echo.

#include "support/CloneBench.h"

#include "link/AlignCommands.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using namespace radio;
using namespace std::chrono_literals;

// The reply frame of `command` carrying `data`: N, the data, the checksum counting the command.
Bytes replyFrame(std::uint8_t command, const Bytes& data)
{
    // N counts the data plus the checksum byte. The checksum is the low byte of command + N +
    // data; for example, '1' with six bytes gives N = 7.
    Bytes frame{static_cast<std::uint8_t>(data.size() + 1)};
    frame = frame + data;
    unsigned sum = command;
    for (std::uint8_t byte : frame)
        sum += byte;
    frame.push_back(static_cast<std::uint8_t>(sum));
    return frame;
}

class AlignCommandsTest : public testing::Test, public CloneBench {
protected:
    // CloneBench supplies port, delay and device, and the link is built from the bench's own port
    // and delay.
    AlignLink alignLink{port, delay};
};

TEST_F(AlignCommandsTest, EachCommandGoesOutAsItsFrame)
{
    struct Case {
        const char* what;
        std::function<void(const AlignLink&)> send;
        Bytes frame;
    };
    // Every frame is the command, N (payload + 1), the payload and the low byte of their sum. Word
    // addresses and values go high byte first: 300 is 0x01 0x2C. Reading word 37 sums to 0xF0 + 3
    // + 37 = 280, and 280 - 256 = 24.
    const Case cases[] = {
        {"tune to channel 12", [](const AlignLink& l) { SendAlignCommand(l, '0', Bytes{12}); }, {'0', 2, 12, '0' + 2 + 12}},
        {"end live adjustment", [](const AlignLink& l) { SendAlignCommand(l, '5'); }, {'5', 1, '5' + 1}},
        {"transmit power 200", [](const AlignLink& l) { SetLiveLevel(l, '2', 200); }, {'2', 2, 200, ('2' + 2 + 200) & 0xFF}},
        {"read word 37",
         [](const AlignLink& l) {
             std::uint16_t value = 0;
             ReadAdjustmentWord(l, 37, value);
         },
         {0xF0, 3, 0, 37, 0xF0 + 3 + 37 - 256}},
        {"write 0x1234 to word 300",
         [](const AlignLink& l) { WriteAdjustmentWord(l, 300, 0x1234); },
         {0xF1, 5, 0x01, 0x2C, 0x12, 0x34, (0xF1 + 5 + 0x01 + 0x2C + 0x12 + 0x34) & 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh bench per case starts the written bytes and the log empty; the queued ACK lets
        // the command finish.
        CloneBench bench;
        bench.device.queueBytes({kAck});
        c.send(AlignLink{bench.port, bench.delay});
        EXPECT_EQ(bench.device.written(), c.frame);
        ASSERT_GE(bench.device.log().size(), 2u);
        // Both buffers are purged, transmit then receive, before anything is sent.
        EXPECT_EQ(bench.device.log()[0].kind, FakeSerialDevice::Activity::PurgeTransmit);
        EXPECT_EQ(bench.device.log()[1].kind, FakeSerialDevice::Activity::PurgeReceive);
    }
}

TEST_F(AlignCommandsTest, TheRadiosAnswerDecidesTheResult)
{
    struct Case {
        const char* what;
        std::function<void(FakeSerialDevice&)> script;
        int result;
        std::vector<std::chrono::milliseconds> waits;
    };
    const auto silences = [](FakeSerialDevice& device, int count) {
        for (int i = 0; i < count; ++i)
            device.queueSilence();
    };
    // Result 0 comes from an ACK or an echo of the command byte and is followed by a 25 ms wait. A
    // NAK, any other byte or a line error gives 1 with no wait, even when an ACK follows. Four
    // silences are tolerated, but a fifth gives 2.
    const Case cases[] = {
        {"acknowledged", [](FakeSerialDevice& d) { d.queueBytes({kAck}); }, 0, {25ms}},
        {"its own command byte echoed back", [](FakeSerialDevice& d) { d.queueBytes({'3'}); }, 0, {25ms}},
        {"refused", [](FakeSerialDevice& d) { d.queueBytes({kNak}); }, 1, {}},
        {"any other byte", [](FakeSerialDevice& d) { d.queueBytes({'x', kAck}); }, 1, {}},
        {"four silences, then acknowledged", [&](FakeSerialDevice& d) { silences(d, 4); d.queueBytes({kAck}); }, 0, {25ms}},
        {"five silences", [&](FakeSerialDevice& d) { silences(d, 5); d.queueBytes({kAck}); }, 2, {}},
        {"a line error", [](FakeSerialDevice& d) { d.queueLineError(); d.queueBytes({kAck}); }, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloneBench bench;
        c.script(bench.device);
        EXPECT_EQ(SendAlignCommand(AlignLink{bench.port, bench.delay}, '3', Bytes{9}), c.result);
        EXPECT_EQ(bench.delay.waits, c.waits);
    }
}

TEST_F(AlignCommandsTest, StartingTheTransmitterWaitsLonger)
{
    device.queueBytes({kAck});
    // Command '4' waits 100 ms instead of the usual 25 ms.
    EXPECT_EQ(SendAlignCommand(alignLink, '4'), 0);
    EXPECT_EQ(delay.waits, std::vector<std::chrono::milliseconds>{100ms});
}

TEST_F(AlignCommandsTest, ACableWithoutEchoStopsAtTheFirstByte)
{
    device.setEcho(false);
    // Each byte sent must be read back as the cable's echo; with no echo, sending stops after the
    // first byte and the result is 1.
    EXPECT_EQ(SendAlignCommand(alignLink, '0', Bytes{4}), 1);
    EXPECT_EQ(device.written(), Bytes{'0'});
}

TEST_F(AlignCommandsTest, WordReadTakesTheReplyFrame)
{
    // The value is read high byte first, so 0xBE, 0xEF gives 0xBEEF. One 25 ms wait follows the
    // ACK and one follows the frame, and the receive buffer is purged last.
    device.queueBytes(Bytes{kAck} + replyFrame(0xF0, {0xBE, 0xEF}));
    std::uint16_t value = 0;
    EXPECT_TRUE(ReadAdjustmentWord(alignLink, 40, value));
    EXPECT_EQ(value, 0xBEEF);
    EXPECT_EQ(delay.waits, (std::vector<std::chrono::milliseconds>{25ms, 25ms}));
    EXPECT_EQ(device.log().back().kind, FakeSerialDevice::Activity::PurgeReceive);
}

TEST_F(AlignCommandsTest, ReplyFramesThatFail)
{
    struct Case {
        const char* what;
        Bytes reply;
        int silencesBefore = 0;
        bool ok = false;
    };
    // Adding 1 to the last byte makes the checksum disagree with the rest of the frame.
    Bytes badSum = replyFrame(0xF0, {1, 2});
    ++badSum.back();
    // As with the ACK, up to four silences may come before the length byte. A word needs N = 3,
    // and a frame that ends before N bytes have arrived fails.
    const Case cases[] = {
        {"sound", replyFrame(0xF0, {1, 2}), 0, true},
        {"length after four silences", replyFrame(0xF0, {1, 2}), 4, true},
        {"no length within five tries", replyFrame(0xF0, {1, 2}), 5, false},
        {"checksum differs", badSum, 0, false},
        {"N = 2 is not a word", replyFrame(0xF0, {1}), 0, false},
        {"N = 0", Bytes{0, 0xF0}, 0, false},
        {"cut short", Bytes{3, 1}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloneBench bench;
        bench.device.queueBytes({kAck});
        for (int i = 0; i < c.silencesBefore; ++i)
            bench.device.queueSilence();
        bench.device.queueBytes(c.reply);
        std::uint16_t value = 0;
        EXPECT_EQ(ReadAdjustmentWord(AlignLink{bench.port, bench.delay}, 40, value), c.ok);
    }
}

TEST_F(AlignCommandsTest, LiveReadingsWaitFirstAndComeAsSixBytes)
{
    // Command '1' carries no payload, so its frame is '1', 1 and the checksum. The reply must hold
    // exactly six data bytes, and the 150 ms wait comes before the reply is read.
    device.queueBytes(Bytes{kAck} + replyFrame('1', {1, 2, 3, 4, 5, 6}));
    std::vector<std::uint8_t> readings;
    EXPECT_TRUE(ReadLiveReadings(alignLink, readings));
    EXPECT_EQ(readings, (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(delay.waits.front(), 150ms);
    EXPECT_EQ(device.written(), (Bytes{'1', 1, '1' + 1}));
}

TEST_F(AlignCommandsTest, EndOfLiveAdjustmentIsSentTwiceAtMost)
{
    // A NAK is answered by a second try, and the ACK to that try gives true.
    device.queueBytes({kNak, kAck});
    EXPECT_TRUE(EndLiveAdjustment(alignLink));
    EXPECT_EQ(device.written(), (Bytes{'5', 1, '5' + 1, '5', 1, '5' + 1}));

    CloneBench refused;
    // After two NAKs it gives up: only two frames of three bytes are written, and the third reply
    // queued here is never read.
    refused.device.queueBytes({kNak, kNak, kAck});
    EXPECT_FALSE(EndLiveAdjustment(AlignLink{refused.port, refused.delay}));
    EXPECT_EQ(refused.device.written().size(), 6u);
}

} // namespace
} // namespace kt57
