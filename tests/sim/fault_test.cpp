// Each fault option, observed from the program's end of the cable.

#include "support/ComputerSide.h"

namespace kt57::test {
namespace {

// Blocks 0 to 3 are exchanged normally, so the fault always appears on the fifth block.
constexpr int kFaultBlock = 4;

class FaultTest : public SimulatorTest {
protected:
    // Requests a read and acknowledges the sound blocks before the faulty one.
    void readUpToFaultBlock()
    {
        port->sendWithEcho({'p'});
        for (int block = 0; block < kFaultBlock; ++block) {
            // A sound read block is 132 bytes: 0x20, length 130, the block number, 128 data bytes
            // and a check byte.
            ASSERT_EQ(port->receive(132).size(), 132u) << "block " << block;
            port->sendWithEcho({kAck});
        }
    }

    // Writes the sound blocks before the faulty one, then the faulty one.
    void writeUpToFaultBlock()
    {
        const MemoryImage written = patternImage(8);
        // 0x60 opens a write. The blocks that follow are taken as written data.
        port->sendWithEcho({0x60});
        for (int block = 0; block < kFaultBlock; ++block) {
            port->sendWithEcho(writtenBlock(kNormalHeader, block, written));
            // Each sound block must be ACKed before the next one is sent.
            ASSERT_EQ(port->receive(1), Bytes{kAck});
        }
        // The reply to the faulty block is left unread, so each test can check it.
        port->sendWithEcho(writtenBlock(kNormalHeader, kFaultBlock, written));
    }
};

TEST_F(FaultTest, BadChecksumSpoilsOnlyTheSumOfItsBlock)
{
    SimulatorOptions options;
    options.radio.faults.badChecksum = kFaultBlock;
    start(options);
    readUpToFaultBlock();

    const Bytes frame = port->receive(132);
    ASSERT_EQ(frame.size(), 132u);
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 3), (Bytes{0x20, 130, kFaultBlock}));
    // Only the check byte is wrong: it is sum8 of the rest plus one. The header still names block
    // 4 with length 130.
    EXPECT_EQ(frame.back(), static_cast<std::uint8_t>(sum8(Bytes(frame.begin(), frame.end() - 1)) + 1));
}

TEST_F(FaultTest, ShortLengthSendsLengthTwoWithoutData)
{
    SimulatorOptions options;
    options.radio.faults.shortLength = kFaultBlock;
    start(options);
    readUpToFaultBlock();

    // The short frame is 0x20, 2, block 4 and a check of 0x20 + 2 + 4 = 38, with no data bytes.
    EXPECT_EQ(port->receiveUntilQuiet(300ms), (Bytes{0x20, 2, kFaultBlock, 0x20 + 2 + kFaultBlock}));
}

TEST_F(FaultTest, StallStopsInTheMiddleOfTheBlock)
{
    SimulatorOptions options;
    options.radio.faults.stall = kFaultBlock;
    start(options);
    readUpToFaultBlock();

    // The radio stops partway through the block: more than the 3-byte header, fewer than 131
    // bytes, then 300 ms of silence.
    const Bytes part = port->receiveUntilQuiet(300ms);
    EXPECT_GT(part.size(), 3u);
    EXPECT_LT(part.size(), 131u);
    EXPECT_EQ(Bytes(part.begin(), part.begin() + 3), (Bytes{0x20, 130, kFaultBlock}));
}

TEST_F(FaultTest, SilentReadBlockIsNeverSent)
{
    SimulatorOptions options;
    options.radio.faults.silent = kFaultBlock;
    start(options);
    readUpToFaultBlock();

    EXPECT_TRUE(port->receive(1, 300ms).empty());
}

TEST_F(FaultTest, SilentOnFirstBlockLeavesTheRequestUnanswered)
{
    SimulatorOptions options;
    options.radio.faults.silent = 0;
    start(options);

    EXPECT_EQ(port->sendWithEcho({'p'}), Bytes{'p'});
    // Only the cable's echo of 'p' comes back; the radio never sends block 0.
    EXPECT_TRUE(port->receive(1, 300ms).empty());
}

TEST_F(FaultTest, NakRefusesTheWrittenBlock)
{
    SimulatorOptions options;
    options.radio.faults.nak = kFaultBlock;
    start(options);
    writeUpToFaultBlock();

    EXPECT_EQ(port->receive(1), Bytes{kNak});
    // Blocks 0 to 3 were ACKed, but after the NAK the radio's memory still equals the default
    // image.
    EXPECT_EQ(radio->memory(), defaultImage());
}

TEST_F(FaultTest, SilentWrittenBlockIsNeverAnswered)
{
    SimulatorOptions options;
    options.radio.faults.silent = kFaultBlock;
    start(options);
    writeUpToFaultBlock();

    EXPECT_TRUE(port->receive(1, 300ms).empty());
    EXPECT_EQ(radio->memory(), defaultImage());
}

// The read faults on blocks 4 and 5 must not affect a write. The NAK on block 4 ends the write
// after four ACKs.
TEST_F(FaultTest, ReadFaultsDoNotTouchWritesAndWriteFaultsDoNotTouchReads)
{
    SimulatorOptions options;
    options.radio.faults.badChecksum = kFaultBlock;
    options.radio.faults.nak = kFaultBlock;
    options.radio.faults.shortLength = kFaultBlock + 1;
    start(options);

    EXPECT_EQ(downloadImage(*port, patternImage(2)), (Bytes{kAck, kAck, kAck, kAck, kNak}));
}

TEST_F(FaultTest, RequestAfterAFaultStartsAFreshRead)
{
    SimulatorOptions options;
    options.radio.faults.stall = 31;
    start(options);
    port->sendWithEcho({'p'});
    port->receive(132);

    // After a stalled read, a new 'p' restarts from block 0 instead of continuing the old read.
    port->sendWithEcho({'p'});  // the program gave up on the first read and starts again
    EXPECT_EQ(port->receive(3), (Bytes{0x20, 130, 0}));
}

} // namespace
} // namespace kt57::test
