// Alignment mode: the '6' + '0' entry after a read, and the live command frames.

#include "support/ComputerSide.h"

namespace kt57::test {
namespace {

// Builds the body of a radio answer. The first byte is the data size plus one, followed by the
// data, then a check byte: command plus sum8 of the length and data, cut to 8 bits. Two data bytes
// {0x12, 0x34} give a frame {3, 0x12, 0x34, check}. The command itself only enters the check byte.
Bytes reply(std::uint8_t command, const Bytes& data)
{
    Bytes frame = data;
    frame.insert(frame.begin(), static_cast<std::uint8_t>(data.size() + 1));
    frame.push_back(static_cast<std::uint8_t>(command + sum8(frame)));
    return frame;
}

// Puts kAck in front of the frame, as the radio does when it accepts a command that returns data.
Bytes acknowledged(std::uint8_t command, const Bytes& data)
{
    Bytes answer = reply(command, data);
    answer.insert(answer.begin(), kAck);
    return answer;
}

class AlignmentTest : public SimulatorTest {
protected:
    // A read must finish before the '6' '0' entry, because alignment is refused without a
    // completed read. SetUp then waits until the status reports alignment mode before any test
    // runs.
    void SetUp() override
    {
        options.memory = patternImage(0x30);
        start(options);
        ASSERT_TRUE(uploadImage(*port));
        enterAlignment(*port);
        ASSERT_TRUE(waitFor([](const RadioStatus& s) { return s.inAlignment; }));
    }

    // Kept as a member so tests can compare the radio's answers and memory with the 0x30 pattern
    // image it started from.
    SimulatorOptions options;
};

// Word w reads image bytes 70 + 2(w - 35) and 71 + 2(w - 35). Word 40 gives bytes 80 and 81, and
// word 46 gives 92 and 93.
TEST_F(AlignmentTest, WordsThirtyFiveToFortySixReadTheImageBytesSeventyToNinetyThree)
{
    const MemoryImage& image = options.memory;
    for (std::uint8_t word : {35, 40, 46}) {
        const std::size_t offset = 70 + 2 * (word - 35);
        // The last argument is the number of reply bytes to collect: ack, length, two data bytes
        // and the check byte make 5.
        EXPECT_EQ(alignCommand(*port, 0xF0, {0, word}, 5), acknowledged(0xF0, {image[offset], image[offset + 1]}))
            << "word " << int(word);
    }
}

// A write to word 37 lands at image bytes 74 and 75, since 70 + 2 × 2 = 74. The answer repeats the
// written data, and a later read of the word returns it.
TEST_F(AlignmentTest, WrittenWordLandsInTheMemoryImage)
{
    EXPECT_EQ(alignCommand(*port, 0xF1, {0, 37, 0x12, 0x34}, 5), acknowledged(0xF1, {0x12, 0x34}));

    MemoryImage expected = options.memory;
    expected[74] = 0x12;
    expected[75] = 0x34;
    EXPECT_EQ(radio->memory(), expected);
    EXPECT_EQ(alignCommand(*port, 0xF0, {0, 37}, 5), acknowledged(0xF0, {0x12, 0x34}));
}

// Word 20 lies outside 35 to 46. It first reads as zero, then keeps a written value, yet the
// memory image stays exactly as loaded.
TEST_F(AlignmentTest, WordsOutsideTheImageAreKeptByTheRadio)
{
    EXPECT_EQ(alignCommand(*port, 0xF0, {0, 20}, 5), acknowledged(0xF0, {0, 0}));
    EXPECT_EQ(alignCommand(*port, 0xF1, {0, 20, 0xAB, 0xCD}, 5), acknowledged(0xF1, {0xAB, 0xCD}));
    EXPECT_EQ(alignCommand(*port, 0xF0, {0, 20}, 5), acknowledged(0xF0, {0xAB, 0xCD}));
    EXPECT_EQ(radio->memory(), options.memory);
}

TEST_F(AlignmentTest, ReadingsAnswerWithTheirReplyFrames)
{
    const auto& readings = options.radio.liveReadings;
    // The 9 reply bytes are ack, length and check around six reading bytes.
    EXPECT_EQ(alignCommand(*port, '1', {}, 9), acknowledged('1', Bytes(readings.begin(), readings.end())));
    const std::uint16_t angle = options.radio.angleReading;
    // The 16-bit angle reading is answered high byte first.
    EXPECT_EQ(alignCommand(*port, '8', {}, 5),
              acknowledged('8', {static_cast<std::uint8_t>(angle >> 8), static_cast<std::uint8_t>(angle)}));
}

// '4' starts transmitting and '5' stops it. '0' tunes the channel given in its single data byte.
// The commands '2', '3', '7', '9' and ':' each set a live level, which the status keeps keyed by
// the command byte. Each level is sent as command + 100, for example 50 + 100 = 150 for '2'.
TEST_F(AlignmentTest, LiveCommandsAreAcknowledgedAndTakeEffect)
{
    EXPECT_EQ(alignCommand(*port, '0', {12}, 1), Bytes{kAck});
    EXPECT_EQ(alignCommand(*port, '5', {}, 1), Bytes{kAck});
    EXPECT_EQ(alignCommand(*port, '4', {}, 1), Bytes{kAck});
    EXPECT_TRUE(radio->status().alignment.transmitting);
    for (std::uint8_t command : {'2', '3', '7', '9', ':'})
        EXPECT_EQ(alignCommand(*port, command, {static_cast<std::uint8_t>(command + 100)}, 1), Bytes{kAck});
    EXPECT_EQ(alignCommand(*port, '5', {}, 1), Bytes{kAck});

    const AlignmentStatus status = radio->status().alignment;
    EXPECT_EQ(status.tunedChannel, 12);
    EXPECT_FALSE(status.transmitting);
    for (std::uint8_t command : {'2', '3', '7', '9', ':'})
        EXPECT_EQ(status.liveLevels.at(command), command + 100);
}

TEST_F(AlignmentTest, ReadingsFollowTheTunedChannelAndTheLiveLevels)
{
    Bytes expected(options.radio.liveReadings.begin(), options.radio.liveReadings.end());
    alignCommand(*port, '0', {20}, 1);
    // A tuned channel of 20 raises readings 0 and 3 by 20, with the usual 8-bit wrap of uint8_t.
    expected[0] += 20;
    expected[3] += 20;
    EXPECT_EQ(alignCommand(*port, '1', {}, 9), acknowledged('1', expected));

    alignCommand(*port, '2', {77}, 1);
    alignCommand(*port, '3', {88}, 1);
    alignCommand(*port, ':', {99}, 1);
    alignCommand(*port, '7', {111}, 1);
    // Levels ':' and '7' show at once in readings 4 and 5. Levels '2' and '3' are already set but
    // not yet visible.
    expected[4] = 99;
    expected[5] = 111;
    EXPECT_EQ(alignCommand(*port, '1', {}, 9), acknowledged('1', expected))
        << "power and modulation show only while transmitting";

    alignCommand(*port, '4', {}, 1);
    // After '4' starts transmitting, readings 1 and 2 show the levels of '2' (77) and '3' (88).
    expected[1] = 77;
    expected[2] = 88;
    EXPECT_EQ(alignCommand(*port, '1', {}, 9), acknowledged('1', expected));
}

// Each bad frame is still echoed by the cable and then refused with a single NAK. None of them
// changes the radio's state.
TEST_F(AlignmentTest, RefusesWhatItCannotDo)
{
    struct Case {
        const char* what;
        Bytes frame;
    };
    const Case cases[] = {
        {"channel beyond the MR group", commandFrame('0', {150})},
        {"word the radio does not have", commandFrame(0xF0, {1, 0})},
        {"unknown command", commandFrame('A', {})},
        {"wrong data count", commandFrame('2', {1, 2})},
        {"wrong checksum", {'4', 1, '4' + 1 + 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(port->sendWithEcho(c.frame), c.frame) << c.what;
        EXPECT_EQ(port->receive(1), Bytes{kNak}) << c.what;
    }
    // The refused tune to 150 leaves tunedChannel at -1, and the radio stays in alignment mode
    // after all the refusals.
    EXPECT_EQ(radio->status().alignment.tunedChannel, -1);
    EXPECT_TRUE(radio->status().inAlignment);
}

// A word written in alignment survives leaving with '6'. Once the session count reaches 1, a new
// read shows word 46 at image bytes 92 and 93.
TEST_F(AlignmentTest, SixLeavesAlignmentModeAndTheNextReadShowsTheNewWords)
{
    alignCommand(*port, 0xF1, {0, 46, 0x55, 0x66}, 5);
    EXPECT_EQ(alignCommand(*port, '6', {}, 1), Bytes{kAck});
    ASSERT_TRUE(waitFor([](const RadioStatus& s) { return !s.inAlignment && s.sessionsCompleted == 1; }));

    const auto image = uploadImage(*port);
    ASSERT_TRUE(image);
    EXPECT_EQ((*image)[92], 0x55);
    EXPECT_EQ((*image)[93], 0x66);
}

// Builds the radio directly because the refusal must be set before start. The read and the
// alignment entry are done by hand. Only a tune to the refused index 4 is NAKed, and channel 5 is
// accepted and tuned.
TEST(AlignmentRefusalTest, ARadioToldToRefuseAChannelNaksItsTuneOnly)
{
    SimulatorOptions options;
    options.radio.refusedTune = 4;
    SimulatedRadio radio(options);
    std::string error;
    ASSERT_TRUE(radio.start(error)) << error;
    SlavePort port(radio.devicePath());
    ASSERT_TRUE(uploadImage(port));
    enterAlignment(port);

    EXPECT_EQ(alignCommand(port, '0', {4}, 1), Bytes{kNak});
    EXPECT_EQ(alignCommand(port, '0', {5}, 1), Bytes{kAck});
    EXPECT_EQ(radio.status().alignment.tunedChannel, 5);
}

TEST(AlignmentEntryTest, ARadioWithoutAlignmentModeIgnoresTheRequest)
{
    SimulatorOptions options;
    options.radio.alignmentMode = false;
    SimulatedRadio radio(options);
    std::string error;
    ASSERT_TRUE(radio.start(error)) << error;
    SlavePort port(radio.devicePath());
    ASSERT_TRUE(uploadImage(port));

    // The cable still echoes '6' '0', but the radio sends nothing within 300 ms and stays out of
    // alignment mode.
    EXPECT_EQ(port.sendWithEcho({'6', '0'}), (Bytes{'6', '0'}));
    EXPECT_TRUE(port.receive(1, 300ms).empty());
    EXPECT_FALSE(radio.status().inAlignment);
}

TEST(AlignmentEntryTest, SixWithoutACompletedReadIsIgnored)
{
    SimulatedRadio radio({});
    std::string error;
    ASSERT_TRUE(radio.start(error)) << error;
    SlavePort port(radio.devicePath());

    // On a fresh radio with no completed read, '6' '0' only gets the cable's echo.
    EXPECT_EQ(port.sendWithEcho({'6', '0'}), (Bytes{'6', '0'}));
    EXPECT_TRUE(port.receive(1, 300ms).empty());
}

} // namespace
} // namespace kt57::test
