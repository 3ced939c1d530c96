/*
 * Checks the clone link's protocol routines (Handshake, ReceiveImage, SendImage, WaitReply and
 * EnterAlignmentMode) against a FakeSerialDevice scripted with bytes, silences, line errors and
 * hang-ups, while the bench records delays, progress steps and user messages. Each test queues
 * what the radio would send and runs one routine. It then checks the bytes written, the purge and
 * read activity, the waits asked of the delay, the steps and the messages shown. Cancellation goes
 * through the bench's cancel token, requested beforehand or at a chosen step, wait or notice,
 * showing which stops are silent and which report an error.
 */
#include "support/CloneBench.h"

#include "model/Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace kt57 {
namespace {

using namespace radio;
using namespace std::chrono_literals;
using Waits = std::vector<std::chrono::milliseconds>;

// Command bytes: kRead opens ReceiveImage, and kAlign is the command that EnterAlignmentMode
// handshakes with.
constexpr std::uint8_t kRead = 'p';
constexpr std::uint8_t kAlign = '0';

// A line script: bytes, or one of these events.
constexpr int kSilence = -1;
constexpr int kLineError = -2;
constexpr int kHangUp = -3;

// Queues a script's bytes and events in order. The event codes are negative, so they can never
// clash with a byte value 0..255.
void queue(FakeSerialDevice& device, const std::vector<int>& script)
{
    for (int item : script) {
        if (item == kSilence)
            device.queueSilence();
        else if (item == kLineError)
            device.queueLineError();
        else if (item == kHangUp)
            device.queueHangUp();
        else
            device.queueBytes({static_cast<std::uint8_t>(item)});
    }
}

class CloneProtocolTest : public testing::Test, public CloneBench {
protected:
    // Exactly one message may appear: the lead check naming the port, with the error icon.
    void expectLeadError()
    {
        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_EQ(window.messages[0].stringId, str::CheckLead);
        EXPECT_EQ(window.messages[0].text, "Check that lead is connected to COM 3");
        EXPECT_EQ(window.messages[0].icon, Icon::Error);
    }
};

// ---- Handshake ----

struct HandshakeCase {
    const char* name;
    std::uint8_t command;
    std::vector<int> line;
    // firstHeader is what Handshake must leave in its out-parameter. It is true when the radio's
    // answer is already the 0x20 header of the first block.
    bool firstHeader;
    Bytes written;
    Waits waits;
    int requests;  // rounds of purge and command byte
};

void PrintTo(const HandshakeCase& c, std::ostream* out) { *out << c.name; }

class HandshakeSucceeds : public CloneProtocolTest, public testing::WithParamInterface<HandshakeCase> {};

TEST_P(HandshakeSucceeds, WithTheExpectedExchange)
{
    const HandshakeCase& c = GetParam();
    queue(device, c.line);
    // Starts the flag at the opposite of the expected value, so the check proves that Handshake
    // sets it.
    bool firstHeader = !c.firstHeader;

    EXPECT_TRUE(Handshake(link, c.command, firstHeader));

    EXPECT_EQ(firstHeader, c.firstHeader);
    EXPECT_EQ(device.written(), c.written);
    EXPECT_EQ(delay.waits, c.waits);
    // Each request round purges both directions once.
    EXPECT_EQ(device.count(FakeSerialDevice::Activity::PurgeTransmit), c.requests);
    EXPECT_EQ(device.count(FakeSerialDevice::Activity::PurgeReceive), c.requests);
    // Every successful case shows the switch-radio notice exactly once.
    EXPECT_EQ(window.notices, std::vector<int>{str::SwitchRadioOffOn});
    EXPECT_TRUE(window.messages.empty());
}

// For reads, 0x20 ends the handshake with the header already taken. A 'P' after silence is
// answered with 0x20 and the command again. An unexpected first byte or an immediate 'P' repeats
// the request, and noise while listening is passed over. For alignment, 'P' is answered with the
// command itself, and the wait is 5 ms rather than 150 ms.
INSTANTIATE_TEST_SUITE_P(
    Handshake, HandshakeSucceeds,
    testing::Values(
        HandshakeCase{"RadioStartsAtOnce", kRead, {0x20}, true, {kRead}, {150ms}, 1},
        HandshakeCase{"ReadyAfterSilence", kRead, {kSilence, kSilence, 'P'}, false, {kRead, 0x20, kRead},
                      {150ms, 500ms}, 1},
        HandshakeCase{"FirstHeaderAfterSilence", kRead, {kSilence, 0x20}, true, {kRead}, {}, 1},
        HandshakeCase{"ListeningPassesOverNoise", kRead, {kSilence, 'x', kLineError, kSilence, 'P'}, false,
                      {kRead, 0x20, kRead}, {150ms, 500ms}, 1},
        HandshakeCase{"OtherByteRepeatsRequest", kRead, {'x', 0x20}, true, {kRead, kRead}, {150ms}, 2},
        HandshakeCase{"ReadyAtOnceRepeatsRequest", kRead, {'P', 0x20}, true, {kRead, kRead}, {150ms}, 2},
        HandshakeCase{"AlignReadyAtOnce", kAlign, {'P'}, false, {kAlign, kAlign}, {5ms}, 1},
        HandshakeCase{"AlignReadyAfterSilence", kAlign, {kSilence, 'P'}, false, {kAlign, kAlign}, {5ms}, 1},
        HandshakeCase{"AlignOtherByteRepeats", kAlign, {'x', 'P'}, false, {kAlign, kAlign, kAlign}, {5ms}, 2},
        HandshakeCase{"AlignFirstHeaderAfterSilence", kAlign, {kSilence, 0x20}, true, {kAlign}, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeadErrorCase {
    const char* name;
    std::uint8_t command;
    std::vector<int> line;
    int failingWrite;  // 0: none
    Bytes written;
};

void PrintTo(const LeadErrorCase& c, std::ostream* out) { *out << c.name; }

class HandshakeLeadError : public CloneProtocolTest, public testing::WithParamInterface<LeadErrorCase> {};

TEST_P(HandshakeLeadError, FailsWithTheLeadMessage)
{
    const LeadErrorCase& c = GetParam();
    queue(device, c.line);
    // failWriteCall counts write calls from 1: call 2 is the answer to 'P', and call 3 is the
    // repeated request.
    if (c.failingWrite)
        device.failWriteCall(c.failingWrite);
    bool firstHeader = false;

    // Line errors, hang-ups and unsent answers all end with the lead message and no further bytes.
    EXPECT_FALSE(endsByItself(cancel, [&] { return Handshake(link, c.command, firstHeader); }));

    expectLeadError();
    EXPECT_EQ(device.written(), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Handshake, HandshakeLeadError,
    testing::Values(LeadErrorCase{"LineErrorOnFirstAnswer", kRead, {kLineError}, 0, {kRead}},
                    LeadErrorCase{"HangUpOnFirstAnswer", kRead, {kHangUp}, 0, {kRead}},
                    LeadErrorCase{"HangUpWhileListening", kRead, {kSilence, kSilence, kHangUp}, 0, {kRead}},
                    LeadErrorCase{"AnswerToReadyNotSent", kRead, {kSilence, 'P'}, 2, {kRead}},
                    LeadErrorCase{"RepeatedRequestNotSent", kRead, {kSilence, 'P'}, 3, {kRead, 0x20}},
                    LeadErrorCase{"AlignAnswerNotSent", kAlign, {'P'}, 2, {kAlign}},
                    LeadErrorCase{"AlignAnswerAfterSilenceNotSent", kAlign, {kSilence, 'P'}, 2, {kAlign}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloneProtocolTest, HandshakeWithCancelPendingDoesNothing)
{
    queue(device, {0x20});
    // A cancel that is already pending stops the handshake before any byte or notice, and clears
    // firstHeader.
    cancel.request();
    bool firstHeader = true;

    EXPECT_FALSE(Handshake(link, kRead, firstHeader));

    EXPECT_FALSE(firstHeader);
    EXPECT_TRUE(device.written().empty());
    EXPECT_TRUE(window.notices.empty());
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(CloneProtocolTest, HandshakeEndsSilentlyOnCancelWhileWaitingForTheRadio)
{
    struct Case {
        const char* name;
        std::uint8_t command;
        std::vector<int> line;
    };
    for (const Case& c : {Case{"after another byte", kRead, {'x', 0x20}},
                          Case{"after another byte, alignment", kAlign, {'x', 'P'}},
                          Case{"while listening", kRead, {kSilence, kSilence}}}) {
        SCOPED_TRACE(c.name);
        CloneBench bench;
        queue(bench.device, c.line);
        // The cancel is requested from inside the notice, so it arrives after the prompt is up and
        // while the routine waits for the radio.
        bench.window.onNotice = [&] { bench.cancel.request(); };
        bool firstHeader = false;

        EXPECT_FALSE(endsByItself(bench.cancel, [&] { return Handshake(bench.link, c.command, firstHeader); }));

        // Only the first command byte goes out, and no error message follows.
        EXPECT_EQ(bench.device.written(), Bytes{c.command});
        EXPECT_TRUE(bench.window.messages.empty());
    }
}

// ---- ReceiveImage ----

class ReceiveImageTest : public CloneProtocolTest {
protected:
    // The 0xEE fill marks bytes that ReceiveImage never wrote.
    ReceiveImageTest() { scratch.fill(0xEE); }

    Bytes acks(std::size_t count) const { return repeat(kAck, count); }
    std::vector<int> stepsUpTo(int last) const
    {
        std::vector<int> steps;
        for (int i = 1; i <= last; ++i)
            steps.push_back(i);
        return steps;
    }

    const MemoryImage radioImage = patternImage(1);
    MemoryImage scratch{};
    // Read context over the bench link, filling scratch; its counter ends as the number of blocks
    // taken.
    TransferContext context{link, 0, 0, &scratch};
};

TEST_F(ReceiveImageTest, ReadsTheWholeImageWhenTheRadioStartsAtOnce)
{
    device.queueBytes(imageFrames(radioImage));

    EXPECT_TRUE(ReceiveImage(context));

    EXPECT_EQ(scratch, radioImage);
    EXPECT_EQ(context.counter, 32);
    EXPECT_EQ(window.steps, stepsUpTo(32));
    EXPECT_EQ(device.written(), Bytes{kRead} + acks(32));
    // The whole read asks for only two waits: the handshake's 150 ms and one of 1000 ms.
    EXPECT_EQ(delay.waits, (Waits{150ms, 1000ms}));
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(ReceiveImageTest, ReadsTheFirstHeaderFromTheLineAfterReady)
{
    device.queueSilence();
    // Silence, then READY: the handshake answers with 0x20 and resends, which adds the 500 ms
    // wait; then the blocks follow.
    device.queueBytes(Bytes{kReady} + imageFrames(radioImage));

    EXPECT_TRUE(ReceiveImage(context));

    EXPECT_EQ(scratch, radioImage);
    EXPECT_EQ(device.written(), (Bytes{kRead, 0x20, kRead} + acks(32)));
    EXPECT_EQ(delay.waits, (Waits{150ms, 500ms, 1000ms}));
}

TEST_F(ReceiveImageTest, TakesBlocksOfAnySizeUpTo128InImageOrder)
{
    // One byte (L = 3), 127 bytes, then 31 full blocks; headers and block numbers are not checked.
    Bytes line = frame(0x20, 0x77, slice(radioImage, 0, 1)) + frame(0xA5, 0x77, slice(radioImage, 1, 127));
    // 1 + 127 + 31 × 128 bytes fill the image, so 33 frames give 33 steps.
    for (std::size_t offset = 128; offset < kImageSize; offset += 128)
        line = line + frame(0x00, 0x77, slice(radioImage, offset, 128));
    device.queueBytes(line);

    EXPECT_TRUE(ReceiveImage(context));

    EXPECT_EQ(scratch, radioImage);
    EXPECT_EQ(window.steps, stepsUpTo(33));
}

TEST_F(ReceiveImageTest, EndsOnATimeOutOrLineErrorWhereverItComes)
{
    const Bytes line = imageFrames(radioImage);
    struct Cut {
        const char* name;
        std::size_t delivered;
    };
    // Cuts are byte counts into the line: 1 stops after the header, 2 after the length, 19 inside
    // the data, 131 before the checksum and 132 before the second header.
    for (const Cut cut : {Cut{"length", 1}, Cut{"block number", 2}, Cut{"data", 3 + 16}, Cut{"checksum", 3 + 128},
                          Cut{"second header", 3 + 128 + 1}}) {
        for (const bool lineError : {false, true}) {
            SCOPED_TRACE(std::string(cut.name) + (lineError ? ", line error" : ", time-out"));
            CloneBench bench;
            MemoryImage image{};
            TransferContext read{bench.link, 0, 0, &image};
            bench.device.queueBytes(Bytes(line.begin(), line.begin() + cut.delivered));
            // A line error reports CommunicationError; silence reports Timeout4.
            lineError ? bench.device.queueLineError() : bench.device.queueSilence();

            EXPECT_FALSE(ReceiveImage(read));

            EXPECT_EQ(bench.window.messageIds(),
                      std::vector<int>{lineError ? str::CommunicationError : str::Timeout4});
            EXPECT_EQ(bench.window.messages[0].icon, Icon::Error);
            // Only the cut after the checksum leaves a finished block, which is acknowledged once
            // and counted.
            const bool firstBlockDone = cut.delivered > 3 + 128;
            EXPECT_EQ(read.counter, firstBlockDone ? 1 : 0);
            EXPECT_EQ(bench.device.written(), Bytes{kRead} + repeat(kAck, firstBlockDone ? 1 : 0));
        }
    }
}

TEST_F(ReceiveImageTest, KeepsTheBytesOfAChunkThatCameShort)
{
    const Bytes line = imageFrames(radioImage);
    // 21 data bytes arrive, the 16-byte chunk and 5 more, and all of them stay in the image. The
    // next byte keeps the 0xEE fill.
    device.queueBytes(Bytes(line.begin(), line.begin() + 3 + 16 + 5));  // one whole chunk, then 5 bytes
    device.queueSilence();

    EXPECT_FALSE(ReceiveImage(context));

    EXPECT_TRUE(std::equal(scratch.begin(), scratch.begin() + 21, radioImage.begin()));
    EXPECT_EQ(scratch[21], 0xEE);
    EXPECT_EQ(window.messageIds(), std::vector<int>{str::Timeout4});
}

TEST_F(ReceiveImageTest, RefusesALengthBelowThree)
{
    // A length of 2 is refused at once, so no ack is sent.
    device.queueBytes({0x20, 2, 0, 0x22});

    EXPECT_FALSE(ReceiveImage(context));

    EXPECT_EQ(window.messageIds(), std::vector<int>{str::CommunicationError});
    EXPECT_EQ(device.written(), Bytes{kRead});
}

TEST_F(ReceiveImageTest, RefusesABlockThatWouldNotFitAndStoresNothingOfIt)
{
    const MemoryImage untouched = scratch;
    struct Case {
        const char* name;
        Bytes line;
        std::size_t goodBlocks;
    };
    // One byte, then 128-byte blocks while the next still fits, leaves 127 bytes free. The final
    // 128-byte block would pass the end, after 32 good blocks.
    Bytes fillsToTheLastBlock = frame(0x20, 0, slice(radioImage, 0, 1));
    for (std::size_t offset = 1; offset + 128 < kImageSize; offset += 128)
        fillsToTheLastBlock = fillsToTheLastBlock + frame(0x20, 1, slice(radioImage, offset, 128));
    const Bytes pastTheEnd = fillsToTheLastBlock + frame(0x20, 32, repeat(0x11, 128));

    for (const Case& c : {Case{"129 data bytes", frame(0x20, 0, repeat(0x11, 129)), 0},
                          Case{"253 data bytes", frame(0x20, 0, repeat(0x11, 253)), 0},
                          Case{"past the end of the image", pastTheEnd, 32}}) {
        SCOPED_TRACE(c.name);
        CloneBench bench;
        MemoryImage image = untouched;
        TransferContext read{bench.link, 0, 0, &image};
        bench.device.queueBytes(c.line);

        EXPECT_FALSE(ReceiveImage(read));

        EXPECT_EQ(bench.window.messageIds(), std::vector<int>{str::CommunicationError});
        EXPECT_EQ(read.counter, static_cast<int>(c.goodBlocks));
        // No byte of a refused block is stored, so the image is unchanged from the end of the good
        // blocks onward.
        const std::size_t stored = c.goodBlocks ? kImageSize - 127 : 0;
        EXPECT_TRUE(std::equal(image.begin() + stored, image.end(), untouched.begin() + stored));
    }
}

TEST_F(ReceiveImageTest, AnswersABadChecksumWithNakAndStops)
{
    Bytes line = imageFrames(radioImage);
    // Flips the first block's checksum byte, which sits after the header, length, number and 128
    // data bytes.
    line[3 + 128] ^= 0x01;
    device.queueBytes(line);

    EXPECT_FALSE(ReceiveImage(context));

    // A NAK answers the bad sum, and no progress step is shown.
    EXPECT_EQ(device.written(), (Bytes{kRead, kNak}));
    EXPECT_EQ(window.messageIds(), std::vector<int>{str::BccError});
    EXPECT_TRUE(window.steps.empty());
}

TEST_F(ReceiveImageTest, EndsSilentlyOnCancel)
{
    device.queueBytes(imageFrames(radioImage));
    // A pending cancel stops the read before even the read command is sent.
    cancel.request();
    EXPECT_FALSE(ReceiveImage(context));
    EXPECT_TRUE(device.written().empty());

    CloneBench bench;
    bench.device.queueBytes(imageFrames(radioImage));
    // Cancel at step 5: five blocks are acknowledged, then the read ends without a message.
    bench.cancelAtStep(5);
    TransferContext read{bench.link, 0, 0, &scratch};
    EXPECT_FALSE(ReceiveImage(read));
    EXPECT_EQ(bench.device.written(), Bytes{kRead} + acks(5));

    EXPECT_TRUE(window.messages.empty());
    EXPECT_TRUE(bench.window.messages.empty());
}

// ---- SendImage ----

class SendImageTest : public CloneProtocolTest {
protected:
    MemoryImage image = patternImage(9);
    // The counter starts at 32, so the progress steps run from 33 to 64.
    TransferContext context{link, 0, 32, &image};
};

TEST_F(SendImageTest, WritesEveryBlockInNormalMode)
{
    device.queueBytes(repeat(kAck, 32));

    EXPECT_TRUE(SendImage(context));

    // The stream is the 0x60 start byte followed by every block framed with header 0x21, as the
    // single-block checks below also show.
    EXPECT_EQ(device.written(), writeStream(image, 0x21));
    EXPECT_EQ(device.log()[0].kind, FakeSerialDevice::Activity::PurgeTransmit);
    EXPECT_EQ(device.log()[1].kind, FakeSerialDevice::Activity::PurgeReceive);
    // 100 ms once, then 10 ms and 50 ms for each of the 32 blocks.
    Waits waits{100ms};
    for (int block = 0; block < 32; ++block) {
        waits.push_back(10ms);
        waits.push_back(50ms);
    }
    EXPECT_EQ(delay.waits, waits);
    std::vector<int> steps;
    for (int done = 33; done <= 64; ++done)
        steps.push_back(done);
    EXPECT_EQ(window.steps, steps);
    EXPECT_EQ(image, patternImage(9));
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(SendImageTest, WritesTheMaintenanceHeaderAndCountsItInTheChecksum)
{
    // Mode 1 changes the block header to 0x29.
    context.mode = 1;
    device.queueBytes(repeat(kAck, 32));

    EXPECT_TRUE(SendImage(context));

    const Bytes written = device.written();
    EXPECT_EQ(written, writeStream(image, 0x29));
    const Bytes lastBlock(written.end() - 132, written.end());
    EXPECT_EQ(lastBlock, frame(0x29, 31, slice(image, kImageSize - 128, 128)));
    // Length 130 is 128 data bytes plus 2, and the last block is numbered 31.
    EXPECT_EQ(lastBlock[1], 130);
    EXPECT_EQ(lastBlock[2], 31);
}

TEST_F(SendImageTest, StopsAtTheFirstBlockTheRadioDoesNotAccept)
{
    struct Case {
        const char* name;
        std::vector<int> reply;
        int message;
    };
    // NAK means a bad sum and no answer means a time-out. Any other byte, a line error or a
    // hang-up is a communication error. In each case only the start byte and the first block are
    // sent.
    for (const Case& c : {Case{"NAK", {kNak}, str::BccError},
                          Case{"no answer", {}, str::Timeout4},
                          Case{"another byte", {'x'}, str::CommunicationError},
                          Case{"line error", {kLineError}, str::CommunicationError},
                          Case{"hang-up", {kHangUp}, str::CommunicationError}}) {
        SCOPED_TRACE(c.name);
        CloneBench bench;
        TransferContext write{bench.link, 0, 0, &image};
        queue(bench.device, c.reply);

        EXPECT_FALSE(endsByItself(bench.cancel, [&] { return SendImage(write); }));

        EXPECT_EQ(bench.window.messageIds(), std::vector<int>{c.message});
        EXPECT_EQ(bench.device.written(), Bytes{0x60} + frame(0x21, 0, slice(image, 0, 128)));
        EXPECT_TRUE(bench.window.steps.empty());
    }
}

TEST_F(SendImageTest, CancelDuringTheWaitForTheAnswerIsACommunicationError)
{
    // A cancel during the 10 ms answer wait is reported as a communication error, unlike a cancel
    // between blocks.
    cancelAtWait(10ms);
    device.queueSilence();
    device.queueBytes(repeat(kAck, 32));

    EXPECT_FALSE(SendImage(context));

    EXPECT_EQ(window.messageIds(), std::vector<int>{str::CommunicationError});
}

TEST_F(SendImageTest, CancelBetweenBlocksEndsSilently)
{
    // Step 35 is the third block, so 1 + 3 × 132 bytes are sent.
    cancelAtStep(35);
    device.queueBytes(repeat(kAck, 32));

    EXPECT_FALSE(SendImage(context));

    EXPECT_TRUE(window.messages.empty());
    const Bytes threeBlocks = writeStream(image, 0x21);
    EXPECT_EQ(device.written(), Bytes(threeBlocks.begin(), threeBlocks.begin() + 1 + 3 * 132));

    // With a cancel pending from the start, nothing is written.
    cancel.request();
    device.clearLog();
    EXPECT_FALSE(SendImage(context));
    EXPECT_TRUE(device.written().empty());
}

TEST_F(SendImageTest, SumsTheBytesAsTheCableEchoedThem)
{
    // With automatic echo off, the queued bytes are what the cable echoes back, followed by the
    // radio's NAK.
    device.setEcho(false);
    const Bytes block = frame(0x21, 0, slice(image, 0, 128));
    Bytes echo = Bytes{0x60} + block;
    echo[4] += 1;      // the cable returns the first data byte changed
    echo.back() += 1;  // so the checksum sent is one more than the sound one
    device.queueBytes(echo + Bytes{kNak});

    EXPECT_FALSE(SendImage(context));

    Bytes sent = Bytes{0x60} + block;
    sent.back() += 1;
    // The data goes out as it is in the image, but the checksum is the one summed from the echo.
    EXPECT_EQ(device.written(), sent);
    EXPECT_EQ(image, patternImage(9));
    EXPECT_EQ(window.messageIds(), std::vector<int>{str::BccError});
}

TEST_F(SendImageTest, AFailedDataByteEndsTheDataButTheChecksumStillGoes)
{
    device.failWriteCall(1 + 3 + 11);  // start byte, header, length, number, then the 11th data byte
    device.queueBytes({kNak});

    EXPECT_FALSE(SendImage(context));

    const Bytes written = device.written();
    // Start, header, length, number, ten data bytes and the checksum: the failed write ends the
    // data, yet the sum is still sent.
    ASSERT_EQ(written.size(), 1u + 3 + 10 + 1);
    EXPECT_EQ(Bytes(written.begin(), written.end() - 1),
              (Bytes{0x60, 0x21, 130, 0} + slice(image, 0, 10)));
}

// ---- WaitReply ----

TEST_F(CloneProtocolTest, WaitReplyOutcomes)
{
    struct Case {
        const char* name;
        std::vector<int> line;
        bool stopOnOther;
        int limit;
        int result;
        std::uint8_t received;
        int reads;
    };
    // Results: 0 when a byte is taken, 1 for the line error and when only other bytes came, 2
    // after time-outs. A limit of 30 with nothing queued reads 31 times, and received keeps the
    // last other byte.
    for (const Case& c : {Case{"expected byte", {kAck}, true, 30, 0, kAck, 1},
                          Case{"other byte, stop", {'x', kAck}, true, 30, 0, 'x', 1},
                          Case{"other byte passed over", {'x', kAck}, false, 30, 0, kAck, 2},
                          Case{"time-outs", {}, true, 30, 2, 0, 31},
                          Case{"other byte, then time-outs", {'x'}, false, 3, 2, 'x', 4},
                          Case{"only other bytes", {'x', 'y'}, false, 1, 1, 'y', 2},
                          Case{"line error", {kSilence, kLineError, kAck}, true, 30, 1, 0, 1}}) {
        SCOPED_TRACE(c.name);
        CloneBench bench;
        queue(bench.device, c.line);
        std::uint8_t received = 0xEE;

        EXPECT_EQ(WaitReply(bench.link, kAck, received, c.limit, c.stopOnOther), c.result);

        EXPECT_EQ(received, c.received);
        EXPECT_EQ(bench.device.count(FakeSerialDevice::Activity::Read), c.reads);
    }
}

TEST_F(CloneProtocolTest, WaitReplyLooksForACancelOnlyWhenNothingUsefulCame)
{
    std::uint8_t received = 0;
    queue(device, {kAck});
    cancel.request();
    // The ack arrives, so the pending cancel is never looked at and stays pending.
    EXPECT_EQ(WaitReply(link, kAck, received, 30, true), 0);

    queue(device, {kSilence, kAck});
    // Silence makes WaitReply check for a cancel; it takes the pending one and returns 1, leaving
    // the token empty.
    EXPECT_EQ(WaitReply(link, kAck, received, 30, true), 1);
    EXPECT_FALSE(cancel.take());
}

// ---- Alignment entry ----

TEST_F(CloneProtocolTest, AlignmentEntrySendsSixThenHandshakesWithZero)
{
    queue(device, {'P'});

    EXPECT_TRUE(EnterAlignmentMode(link));

    // '6' goes first, then the '0' handshake, whose 'P' answer is met with '0' again.
    EXPECT_EQ(device.written(), (Bytes{'6', '0', '0'}));
    // 150 ms comes before the handshake's 5 ms.
    EXPECT_EQ(delay.waits, (Waits{150ms, 5ms}));
}

TEST_F(CloneProtocolTest, AlignmentEntryStopsWhenSixCannotBeSent)
{
    queue(device, {'P'});
    // The first write, '6', fails: nothing goes out, and the handshake never shows its notice.
    device.failWriteCall(1);

    EXPECT_FALSE(EnterAlignmentMode(link));

    EXPECT_TRUE(device.written().empty());
    EXPECT_TRUE(window.notices.empty());
}

} // namespace
} // namespace kt57
