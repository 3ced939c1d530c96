#pragma once
// The programming software's side of the cable, written out plainly for the tests, and a
// fixture that serves a simulated radio to a raw slave port.

#include "SlavePort.h"
#include "sim/SimulatedRadio.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace kt57::test {

inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;
inline constexpr std::uint8_t kNormalHeader = 0x21;
inline constexpr std::uint8_t kMaintenanceHeader = 0x29;
inline constexpr std::size_t kBlockSize = 128;
inline constexpr int kBlockCount = 32;

std::uint8_t sum8(const Bytes& bytes);

// A written block: header, L = 130, block number, the block's 128 bytes of `image`, checksum.
Bytes writtenBlock(std::uint8_t header, int number, const MemoryImage& image);
// An alignment command frame: command, N, data, checksum.
Bytes commandFrame(std::uint8_t command, const Bytes& data);

// Reads the rest of a read block whose header has been taken: L, number, L - 2 data, checksum.
Bytes receiveBlockAfterHeader(SlavePort& port);

// Upload: 'p', then 32 blocks, each checked and acknowledged. Empty after any fault (reported).
std::optional<MemoryImage> uploadImage(SlavePort& port);

// Writes the image: 0x60, then the blocks, each followed by the radio's answer. Returns the
// answers; stops after the first answer that is not an ACK.
Bytes downloadImage(SlavePort& port, const MemoryImage& image, std::uint8_t header = kNormalHeader);

// After a complete read: '6', then '0' answered by 'P', then the confirming '0'.
void enterAlignment(SlavePort& port);

// Sends a command frame and takes `answerLength` answer bytes (the acknowledgement and any reply).
Bytes alignCommand(SlavePort& port, std::uint8_t command, const Bytes& data, std::size_t answerLength);

class SimulatorTest : public ::testing::Test {
protected:
    // Serves a radio with these options and opens the port on it.
    void start(SimulatorOptions options = {});
    // Polls the radio's status until `done` holds; false if it never does within the limit.
    bool waitFor(const std::function<bool(const RadioStatus&)>& done) const;

    std::unique_ptr<SimulatedRadio> radio;
    std::unique_ptr<SlavePort> port;
};

} // namespace kt57::test
