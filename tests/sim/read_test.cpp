// The radio's read (Upload) and its wake-up modes, seen from the program's end of the cable.

#include "support/ComputerSide.h"

namespace kt57::test {
namespace {

// Each test serves its own in-process radio through SimulatorTest::start and talks to it over the
// fixture's port.
class ReadTest : public SimulatorTest {};

TEST_F(ReadTest, AnswersFirstRequestWithTheWholeMemoryInSoundBlocks)
{
    SimulatorOptions options;
    options.memory = patternImage(3);
    start(options);

    const auto image = uploadImage(*port);

    ASSERT_TRUE(image);
    EXPECT_EQ(*image, options.memory);
    // Polled rather than read once, because the last ACK reaches the radio after uploadImage has
    // already returned on its echo.
    ASSERT_TRUE(waitFor([](const RadioStatus& s) { return s.readsCompleted == 1; }));
    EXPECT_EQ(radio->status().blocksRead, 32);
    EXPECT_EQ(radio->status().wakeRequests, 1);
}

TEST_F(ReadTest, WithoutOptionsServesTheBuiltInImage)
{
    start();
    const auto image = uploadImage(*port);
    ASSERT_TRUE(image);
    EXPECT_EQ(*image, defaultImage());
}

TEST_F(ReadTest, NextBlockWaitsForTheAcknowledgement)
{
    start();
    port->sendWithEcho({'p'});
    // 132 bytes is one read block: header, L, number, 128 data bytes and the checksum. Silence for
    // 300 ms then shows that block 1 is held back until an ACK arrives.
    EXPECT_EQ(port->receive(132).size(), 132u);
    EXPECT_TRUE(port->receive(1, 300ms).empty());

    port->sendWithEcho({kAck});
    const Bytes next = port->receive(3);
    // The next block carries the same header and L, with block number 1.
    EXPECT_EQ(next, (Bytes{0x20, 130, 1}));
}

TEST_F(ReadTest, NakFromTheProgramEndsTheRead)
{
    start();
    port->sendWithEcho({'p'});
    port->receive(132);
    port->sendWithEcho({kNak});
    // Nothing follows the NAK. The upload below shows that the radio takes a fresh 'p' as a new
    // read starting at block 0.
    EXPECT_TRUE(port->receive(1, 300ms).empty());

    const auto image = uploadImage(*port);  // a new request starts afresh
    EXPECT_TRUE(image);
}

TEST_F(ReadTest, AnswerAfterAnswersTheEarlierRequestsWithNoise)
{
    SimulatorOptions options;
    // With answerAfter = 3, requests 1 and 2 each get one kWakeNoise byte, and request 3 gets
    // block 0.
    options.radio.answerAfter = 3;
    start(options);

    for (int request = 1; request < 3; ++request) {
        EXPECT_EQ(port->sendWithEcho({'p'}), Bytes{'p'});
        EXPECT_EQ(port->receive(1), Bytes{kWakeNoise}) << "request " << request;
    }
    port->sendWithEcho({'p'});
    EXPECT_EQ(port->receive(3), (Bytes{0x20, 130, 0}));
    EXPECT_EQ(radio->status().wakeRequests, 3);
}

TEST_F(ReadTest, PowerCycleSendsReadyAfterSilenceThenReadsOnTheNextRequest)
{
    SimulatorOptions options;
    options.radio.wakeMode = WakeMode::PowerCycle;
    options.radio.powerCycleDelay = 300ms;
    options.memory = patternImage(9);
    start(options);

    EXPECT_EQ(port->sendWithEcho({'p'}), Bytes{'p'});
    // In PowerCycle mode the first 'p' is not answered with a block. A single 'P' arrives once the
    // line has been silent for powerCycleDelay.
    EXPECT_EQ(port->receive(1), Bytes{'P'});
    EXPECT_EQ(port->sendWithEcho({0x20}), Bytes{0x20});
    EXPECT_TRUE(port->receive(1, 300ms).empty());  // 0x20 alone starts nothing

    port->sendWithEcho({'p'});
    // After the 'P', the next 'p' starts the read as usual.
    const Bytes first = port->receive(132);
    ASSERT_EQ(first.size(), 132u);
    EXPECT_EQ(Bytes(first.begin(), first.begin() + 3), (Bytes{0x20, 130, 0}));
    // Only the 128 data bytes are compared with memory; the range skips the three leading bytes
    // and the checksum.
    EXPECT_TRUE(std::equal(first.begin() + 3, first.end() - 1, options.memory.begin()));
}

TEST_F(ReadTest, PowerCycleWaitsUntilTheRequestsStop)
{
    SimulatorOptions options;
    options.radio.wakeMode = WakeMode::PowerCycle;
    options.radio.powerCycleDelay = 1000ms;
    start(options);

    // Requests every 100 ms keep the radio silent; 'P' follows only once they stop.
    for (int request = 0; request < 6; ++request) {
        port->sendWithEcho({'p'});
        EXPECT_TRUE(port->receive(1, 100ms).empty()) << "request " << request;
    }
    // The 'P' comes only once the 1000 ms delay has passed after the last request; receive allows
    // up to kAnswerLimit for it.
    EXPECT_EQ(port->receive(1), Bytes{'P'});
}

TEST_F(ReadTest, HardwareConfigOverridesOnlyBitsOneAndTwoOfByteSeven)
{
    for (int config = 0; config < 4; ++config) {
        SimulatorOptions options;
        options.memory = patternImage(1);
        options.memory[7] = 0xA9;  // bits 1-2 hold 0
        options.radio.hardwareConfig = config;
        // start replaces the radio and the port on each pass, so every config is served by a fresh
        // radio.
        start(options);

        const auto image = uploadImage(*port);
        ASSERT_TRUE(image);
        MemoryImage expected = options.memory;
        // For example, config 3 gives 0xA9 | 6 = 0xAF, and config 2 gives 0xA9 | 4 = 0xAD; all
        // other bits of byte 7 are kept as stored.
        expected[7] = static_cast<std::uint8_t>(0xA9 | config << 1);
        EXPECT_EQ(*image, expected) << "config " << config;
        // The override appears only in the bytes sent to the program.
        EXPECT_EQ(radio->memory(), options.memory) << "the radio's own memory stays";
    }
}

} // namespace
} // namespace kt57::test
