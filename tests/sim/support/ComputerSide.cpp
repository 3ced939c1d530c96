/*
 * Builds and checks the frames exchanged with the radio, and drives the read, write and alignment
 * sequences over a SlavePort, sending each byte with its echo. Every frame ends in an 8-bit sum of
 * all earlier bytes; sum8 makes that sum for written blocks and command frames and checks it on
 * read blocks. uploadImage takes each read block as a header byte plus the rest from
 * receiveBlockAfterHeader, and acknowledges each block before the next one comes.
 * SimulatorTest::start creates and starts the radio first and only then opens the port on its
 * device path; waitFor polls the radio's status.
 */
#include "ComputerSide.h"

#include <thread>

namespace kt57::test {

std::uint8_t sum8(const Bytes& bytes)
{
    // The sum is taken modulo 256 by the final cast. For example, {0xFF, 0x02} gives 0x01.
    unsigned sum = 0;
    for (std::uint8_t byte : bytes)
        sum += byte;
    return static_cast<std::uint8_t>(sum);
}

Bytes writtenBlock(std::uint8_t header, int number, const MemoryImage& image)
{
    // Block n starts at byte n × 128 of the image. The number is not range-checked, so it must be
    // below kBlockCount.
    const auto start = image.begin() + number * static_cast<std::ptrdiff_t>(kBlockSize);
    Bytes frame(kBlockSize + 4);
    frame[0] = header;
    frame[1] = static_cast<std::uint8_t>(kBlockSize + 2);
    frame[2] = static_cast<std::uint8_t>(number);
    std::copy(start, start + kBlockSize, frame.begin() + 3);
    // The checksum covers the header, L, the number and the data.
    frame.back() = sum8(Bytes(frame.begin(), frame.end() - 1));
    return frame;
}

Bytes commandFrame(std::uint8_t command, const Bytes& data)
{
    // N is the data length plus one. For example, '0' with {11} gives {'0', 2, 11, 0x3D}, since
    // 0x30 + 2 + 11 = 0x3D.
    Bytes frame{command, static_cast<std::uint8_t>(data.size() + 1)};
    frame.insert(frame.end(), data.begin(), data.end());
    frame.push_back(sum8(frame));
    return frame;
}

Bytes receiveBlockAfterHeader(SlavePort& port)
{
    Bytes rest = port.receive(2);
    // A short read, or an L below 2, returns what arrived unchanged. The caller's size check then
    // rejects the frame, and the count below can never underflow.
    if (rest.size() < 2 || rest[0] < 2)
        return rest;
    // This is L − 2 data bytes plus the checksum: for L = 130 it asks for 129 more, so 131 bytes
    // are returned in all.
    const Bytes data = port.receive(rest[0] - 2u + 1u);
    rest.insert(rest.end(), data.begin(), data.end());
    return rest;
}

std::optional<MemoryImage> uploadImage(SlavePort& port)
{
    if (port.sendWithEcho({'p'}) != Bytes{'p'}) {
        ADD_FAILURE() << "no echo of the read request";
        return std::nullopt;
    }
    MemoryImage image{};
    for (int block = 0; block < kBlockCount; ++block) {
        const Bytes header = port.receive(1);
        Bytes frame = receiveBlockAfterHeader(port);
        // The header is put back in front so the checks and the checksum below cover the whole
        // 132-byte frame.
        frame.insert(frame.begin(), header.begin(), header.end());
        const Bytes expectedStart{0x20, static_cast<std::uint8_t>(kBlockSize + 2), static_cast<std::uint8_t>(block)};
        if (frame.size() != kBlockSize + 4 || !std::equal(expectedStart.begin(), expectedStart.end(), frame.begin()) ||
            sum8(Bytes(frame.begin(), frame.end() - 1)) != frame.back()) {
            ADD_FAILURE() << "block " << block << " is not a sound read block (" << frame.size() << " bytes)";
            return std::nullopt;
        }
        std::copy(frame.begin() + 3, frame.end() - 1, image.begin() + block * static_cast<std::ptrdiff_t>(kBlockSize));
        // The ACK for each block must be echoed before the next header is read.
        if (port.sendWithEcho({kAck}) != Bytes{kAck}) {
            ADD_FAILURE() << "no echo of the acknowledgement of block " << block;
            return std::nullopt;
        }
    }
    return image;
}

Bytes downloadImage(SlavePort& port, const MemoryImage& image, std::uint8_t header)
{
    Bytes answers;
    // The echo of the write request is not checked; a missing echo shows up later in the block
    // echoes.
    port.sendWithEcho({0x60});
    for (int block = 0; block < kBlockCount; ++block) {
        const Bytes frame = writtenBlock(header, block, image);
        // This check is non-fatal, so the radio's answer is still read and recorded.
        EXPECT_EQ(port.sendWithEcho(frame), frame) << "echo of block " << block;
        const Bytes answer = port.receive(1);
        answers.insert(answers.end(), answer.begin(), answer.end());
        if (answer != Bytes{kAck})
            break;
    }
    return answers;
}

void enterAlignment(SlavePort& port)
{
    // Each byte is sent with its echo: '6' and '0', then 'P' from the radio, then the confirming
    // '0'.
    EXPECT_EQ(port.sendWithEcho({'6', '0'}), (Bytes{'6', '0'}));
    EXPECT_EQ(port.receive(1), Bytes{'P'});
    EXPECT_EQ(port.sendWithEcho({'0'}), Bytes{'0'});
}

Bytes alignCommand(SlavePort& port, std::uint8_t command, const Bytes& data, std::size_t answerLength)
{
    const Bytes frame = commandFrame(command, data);
    EXPECT_EQ(port.sendWithEcho(frame), frame);
    return port.receive(answerLength);
}

void SimulatorTest::start(SimulatorOptions options)
{
    // Any earlier radio is destroyed here, which is what lets a test call start several times in a
    // loop. The port is opened only after the radio has started, because it needs the device path.
    radio = std::make_unique<SimulatedRadio>(std::move(options));
    std::string error;
    ASSERT_TRUE(radio->start(error)) << error;
    port = std::make_unique<SlavePort>(radio->devicePath());
    ASSERT_TRUE(port->isOpen());
}

bool SimulatorTest::waitFor(const std::function<bool(const RadioStatus&)>& done) const
{
    // Gives up once kAnswerLimit has passed, checking the status every 5 ms.
    const auto end = std::chrono::steady_clock::now() + kAnswerLimit;
    while (!done(radio->status())) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

} // namespace kt57::test
