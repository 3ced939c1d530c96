/*
 * Exercises CCommPort on top of a scripted FakeSerialDevice. Each test queues what the line will
 * do, drives the port, then checks the port's return codes and the fake's activity log. Reads
 * answer LINK_OK, LINK_TIMEOUT or LINK_ERROR, while SendByte and SendBlock return 0 only when the
 * cable echo comes back. Once the fake reports a hang-up, the port refuses every call until
 * OpenForTransfer runs again.
 */
#include "link/CommPort.h"
#include "support/FakeSerialDevice.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace kt57 {
namespace {

using namespace std::chrono_literals;
using Kind = FakeSerialDevice::Activity::Kind;

// Maps a COM number to a USB serial node numbered from zero, so COM12 becomes /dev/ttyUSB11.
std::string usbPath(int comPort)
{
    return "/dev/ttyUSB" + std::to_string(comPort - 1);
}

class CommPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts with the port open on COM1. Clearing the log afterwards keeps that
        // open out of the counts and indexes the tests check.
        ASSERT_TRUE(port.OpenForTransfer(1));
        device.clearLog();
    }

    // Declared before port, so the device exists when port is built from it and is still alive
    // when port's destructor closes it.
    FakeSerialDevice device;
    CCommPort port{device, usbPath};
};

TEST_F(CommPortTest, OpensTheMappedDeviceAndClosesFirstWhenAlreadyOpen)
{
    // Opening a port that is already open must close the device first, leaving exactly a Close
    // then an Open in the log.
    EXPECT_TRUE(port.OpenForTransfer(12));

    ASSERT_EQ(device.log().size(), 2u);
    EXPECT_EQ(device.log()[0].kind, Kind::Close);
    EXPECT_EQ(device.log()[1].kind, Kind::Open);
    EXPECT_EQ(device.log()[1].path, "/dev/ttyUSB11");
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.comPort(), 12);
    EXPECT_EQ(port.devicePath(), "/dev/ttyUSB11");
    EXPECT_EQ(port.lastOpenError(), 0);
}

TEST_F(CommPortTest, FailedOpenLeavesThePortClosedAndKeepsTheReason)
{
    device.failOpen(EACCES);
    EXPECT_FALSE(port.OpenForTransfer(2));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.lastOpenError(), EACCES);

    device.failOpen(0);
    EXPECT_TRUE(port.OpenForTransfer(2));
    EXPECT_EQ(port.lastOpenError(), 0);
}

TEST_F(CommPortTest, DestroyingThePortClosesIt)
{
    {
        CCommPort other(device, usbPath);
        ASSERT_TRUE(other.OpenForTransfer(1));
    }
    EXPECT_FALSE(device.isOpen());
}

TEST_F(CommPortTest, RefusesWritesAbove4096BytesWithoutWriting)
{
    // 4096 is the largest accepted write; one byte more is refused before the device sees any
    // Write call.
    const std::vector<std::uint8_t> data(4097, 0x5A);

    EXPECT_FALSE(port.Write(data.data(), 4097));
    EXPECT_EQ(device.count(Kind::Write), 0);

    EXPECT_TRUE(port.Write(data.data(), 4096));
    EXPECT_EQ(device.written().size(), 4096u);
}

TEST_F(CommPortTest, TimeOutsFollowTheByteCount)
{
    std::vector<std::uint8_t> buffer(128);
    std::size_t count = 0;
    // The expected values fit 150 ms plus 5 ms per byte for reads (1 gives 155, 16 gives 230, 128
    // gives 790). For writes they fit 5000 ms plus 100 ms per byte (1 gives 5100, 128 gives
    // 17800).
    port.ReadOne(buffer[0], count);
    port.ReadMany(buffer.data(), 16);
    port.ReadMany(buffer.data(), 128);
    port.Write(buffer.data(), 1);
    port.Write(buffer.data(), 128);

    const auto& log = device.log();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].timeout, 155ms);
    EXPECT_EQ(log[1].timeout, 230ms);
    EXPECT_EQ(log[2].timeout, 790ms);
    for (int read = 0; read < 3; ++read)
        EXPECT_EQ(log[read].interByte, 100ms);
    EXPECT_EQ(log[3].timeout, 5100ms);
    EXPECT_EQ(log[4].timeout, 17800ms);
}

TEST_F(CommPortTest, ShortReadTimesOutWithTheBytesThatCame)
{
    std::vector<std::uint8_t> expected;
    for (std::uint8_t i = 1; i <= 15; ++i)
        expected.push_back(i);
    // Only 15 of the 16 requested bytes are scripted, so the fake returns 15 without failing. The
    // port must report a timeout yet leave those bytes in the buffer.
    device.queueBytes(expected);

    std::vector<std::uint8_t> buffer(16, 0);
    EXPECT_EQ(port.ReadMany(buffer.data(), 16), LINK_TIMEOUT);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 15), expected);
}

TEST_F(CommPortTest, FailedReadCallIsIssuedAgainUpToFiveTimesInAll)
{
    std::uint8_t buffer[2] = {};
    // With four failures then the data, the fifth Read call succeeds. With five failures all five
    // calls are used up, and the two data bytes stay queued, as queuedEvents shows.
    for (int i = 0; i < 4; ++i)
        device.queueReadFailure();
    device.queueBytes({0x11, 0x22});
    EXPECT_EQ(port.ReadMany(buffer, 2), LINK_OK);
    EXPECT_EQ(device.count(Kind::Read), 5);
    EXPECT_EQ(buffer[1], 0x22);

    device.clearLog();
    for (int i = 0; i < 5; ++i)
        device.queueReadFailure();
    device.queueBytes({0x33, 0x44});
    EXPECT_EQ(port.ReadMany(buffer, 2), LINK_TIMEOUT);
    EXPECT_EQ(device.count(Kind::Read), 5);
    EXPECT_EQ(device.queuedEvents(), 2u);
}

TEST_F(CommPortTest, ReadOneDoesNotRetryAFailedCall)
{
    device.queueReadFailure();
    device.queueBytes({0x42});
    std::uint8_t byte = 0;
    std::size_t count = 7;
    EXPECT_EQ(port.ReadOne(byte, count), LINK_TIMEOUT);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(device.count(Kind::Read), 1);
}

TEST_F(CommPortTest, ReceiveByteTellsTimeOutFromSuccess)
{
    // Silence ends one read with no bytes and no failure, which the port reports as a timeout; the
    // next call finds the byte.
    device.queueSilence();
    device.queueBytes({0x06});
    std::uint8_t byte = 0;
    EXPECT_EQ(port.ReceiveByte(byte), LINK_TIMEOUT);
    EXPECT_EQ(port.ReceiveByte(byte), LINK_OK);
    EXPECT_EQ(byte, 0x06);
}

TEST_F(CommPortTest, LineErrorIsReportedOnceWithoutReading)
{
    // The fake hands over a line error only while it heads the script and no received bytes are
    // pending. The port checks for it before reading, so the first ReceiveByte logs no Read, and
    // the single Read counted later belongs to the 0x42 call.
    device.queueLineError();
    device.queueBytes({0x42});
    device.queueLineError();
    device.queueBytes({0x43, 0x44});

    std::uint8_t byte = 0;
    EXPECT_EQ(port.ReceiveByte(byte), LINK_ERROR);
    EXPECT_EQ(device.count(Kind::Read), 0);
    EXPECT_EQ(port.ReceiveByte(byte), LINK_OK);
    EXPECT_EQ(byte, 0x42);

    std::uint8_t block[2] = {};
    EXPECT_EQ(port.ReceiveBlock(block, 2), LINK_ERROR);
    EXPECT_EQ(device.count(Kind::Read), 1);
    EXPECT_EQ(port.ReceiveBlock(block, 2), LINK_OK);
    EXPECT_EQ(block[1], 0x44);
}

TEST_F(CommPortTest, SendsSucceedOnlyWhenTheEchoComesBack)
{
    std::uint8_t block[3] = {1, 2, 3};
    // Echo is off, so the bytes are written but nothing comes back and both sends return 1; with
    // the echo on they return 0.
    EXPECT_EQ(port.SendByte(0x70), 1);
    EXPECT_EQ(port.SendBlock(block, 3), 1);
    EXPECT_EQ(device.written(), (std::vector<std::uint8_t>{0x70, 1, 2, 3}));

    device.setEcho(true);
    EXPECT_EQ(port.SendByte(0x70), 0);
    EXPECT_EQ(port.SendBlock(block, 3), 0);
}

TEST_F(CommPortTest, EchoIsCountedNotComparedAndOverwritesTheBuffer)
{
    // Echo is off here, so the read after the write gets the queued 9, 8, 7. These replace the
    // block's contents and are accepted because only their number is checked.
    device.queueBytes({9, 8, 7});
    std::uint8_t block[3] = {1, 2, 3};
    EXPECT_TRUE(port.WriteEcho(block, 3));
    EXPECT_EQ(block[0], 9);
    EXPECT_EQ(block[2], 7);
}

TEST_F(CommPortTest, FailedWriteSkipsTheEchoRead)
{
    device.setEcho(true);
    device.failWrites(true);
    EXPECT_EQ(port.SendByte(0x70), 1);
    EXPECT_EQ(device.count(Kind::Read), 0);
}

TEST_F(CommPortTest, PurgesReachTheDevice)
{
    device.putInReceiveBuffer({0xEE});
    port.PurgeReceive();
    port.PurgeTransmit();
    EXPECT_EQ(device.count(Kind::PurgeReceive), 1);
    EXPECT_EQ(device.count(Kind::PurgeTransmit), 1);

    device.queueBytes({0x20});
    std::uint8_t byte = 0;
    EXPECT_EQ(port.ReceiveByte(byte), LINK_OK);
    EXPECT_EQ(byte, 0x20);
}

TEST_F(CommPortTest, AfterAHangUpEveryCallFailsAtOnceUntilReopened)
{
    device.setEcho(true);
    device.queueBytes({1, 2});
    // The read takes 1 and 2, then meets the hang-up and reports an error. From then on the port
    // answers every call without touching the device, as the empty log shows.
    device.queueHangUp();

    std::uint8_t block[4] = {};
    EXPECT_EQ(port.ReadMany(block, 4), LINK_ERROR);
    EXPECT_EQ(device.count(Kind::Read), 1);  // not retried
    EXPECT_TRUE(port.hungUp());

    device.clearLog();
    std::uint8_t byte = 0;
    std::size_t count = 0;
    EXPECT_EQ(port.ReadOne(byte, count), LINK_ERROR);
    EXPECT_EQ(port.ReceiveByte(byte), LINK_ERROR);
    EXPECT_EQ(port.ReceiveBlock(block, 4), LINK_ERROR);
    EXPECT_FALSE(port.Write(block, 4));
    EXPECT_EQ(port.SendByte(0x70), 1);
    EXPECT_TRUE(device.log().empty());

    // Reopening clears the hang-up in both the fake and the port, and with the echo on a send
    // succeeds again.
    ASSERT_TRUE(port.OpenForTransfer(1));
    EXPECT_FALSE(port.hungUp());
    EXPECT_EQ(port.SendByte(0x70), 0);
}

} // namespace
} // namespace kt57
