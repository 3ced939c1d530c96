// The cable: echo of every byte the program sends, before the radio's answer; the line speed;
// and the program closing and reopening the port.

#include "support/ComputerSide.h"

#include <fcntl.h>
#include <numeric>
#include <termios.h>
#include <unistd.h>

namespace kt57::test {
namespace {

class CableTest : public SimulatorTest {};

TEST_F(CableTest, EchoesAllByteValues)
{
    SimulatorOptions options;
    options.radio.wakeMode = WakeMode::Off;  // only the cable talks
    start(options);

    // The write start 0x60 makes the radio take what follows as a block: it goes last.
    Bytes all(256);
    std::iota(all.begin(), all.end(), 0);
    all.erase(all.begin() + 0x60);
    EXPECT_EQ(port->sendWithEcho(all), all);

    all.push_back(0x60);
    port->send(all);
    EXPECT_EQ(port->receive(all.size()), all);
}

TEST(CableSettingsTest, LeavesTheLineSettingsToTheProgram)
{
    SimulatedRadio radio({});
    std::string error;
    ASSERT_TRUE(radio.start(error)) << error;

    // Master and slave share one set of settings: a fresh slave must still be in its default,
    // cooked mode, so a port layer that forgets raw mode shows its mistake.
    const int fd = ::open(radio.devicePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios settings{};
    ASSERT_EQ(::tcgetattr(fd, &settings), 0);
    ::close(fd);
    EXPECT_TRUE(settings.c_lflag & ICANON);
    EXPECT_TRUE(settings.c_iflag & ICRNL);
}

TEST_F(CableTest, EchoComesBeforeTheRadiosAnswer)
{
    start();
    port->send({'p'});
    const Bytes start = port->receive(4);
    EXPECT_EQ(start, (Bytes{'p', 0x20, 130, 0}));
}

TEST_F(CableTest, WithoutEchoOnlyTheRadioAnswers)
{
    SimulatorOptions options;
    options.echo = false;
    start(options);

    port->send({'p'});
    EXPECT_EQ(port->receive(3), (Bytes{0x20, 130, 0}));
    EXPECT_EQ(port->receive(129).size(), 129u);
    port->send({kAck});
    EXPECT_EQ(port->receive(3), (Bytes{0x20, 130, 1}));
}

TEST_F(CableTest, PacedLineTakesAtLeastTenBitTimesPerByte)
{
    SimulatorOptions options;
    options.baud = 9600;
    options.radio.wakeMode = WakeMode::Off;
    start(options);

    const Bytes burst(96, 0x55);
    const auto begin = std::chrono::steady_clock::now();
    port->send(burst);
    EXPECT_EQ(port->receive(burst.size()), burst);
    const auto elapsed = std::chrono::steady_clock::now() - begin;

    // 96 bytes at 1.0417 ms each: never less than 100 ms; the upper bound only catches a hang.
    EXPECT_GE(elapsed, 99ms);
    EXPECT_LT(elapsed, kAnswerLimit);
}

TEST_F(CableTest, ClosingThePortEndsTheExchangeAndAReopenedPortIsServed)
{
    start();
    port->sendWithEcho({'p'});
    port->receive(132);
    port->close();
    ASSERT_TRUE(waitFor([](const RadioStatus& s) { return s.wakeRequests == 1; }));

    SlavePort reopened(radio->devicePath());
    ASSERT_TRUE(reopened.isOpen());
    const auto image = uploadImage(reopened);
    ASSERT_TRUE(image);
    EXPECT_EQ(*image, defaultImage());
}

} // namespace
} // namespace kt57::test
