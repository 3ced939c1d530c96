// The radio's side of a write (Download): blocks checked and acknowledged, memory replaced only
// when the whole image is in, and the memory saved after each completed write.

#include "support/ComputerSide.h"

#include "sim/ImageFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kt57::test {
namespace {

class WriteTest : public SimulatorTest {};

TEST_F(WriteTest, StoresAllBlocksWithEitherHeader)
{
    for (std::uint8_t header : {kNormalHeader, kMaintenanceHeader}) {
        start();
        const MemoryImage written = patternedImage(header);

        EXPECT_EQ(downloadImage(*port, written, header), Bytes(32, kAck));

        ASSERT_TRUE(waitFor([](const RadioStatus& s) { return s.writesStored == 1; }));
        EXPECT_EQ(radio->memory(), written);
        EXPECT_EQ(radio->status().blocksWritten, 32);
        EXPECT_EQ(radio->status().lastWriteHeader, header);
    }
}

TEST_F(WriteTest, ReadThenWriteAsADownloadDoes)
{
    start();
    ASSERT_TRUE(uploadImage(*port));
    const MemoryImage written = patternedImage(77);

    EXPECT_EQ(downloadImage(*port, written), Bytes(32, kAck));

    ASSERT_TRUE(waitFor([](const RadioStatus& s) { return s.writesStored == 1; }));
    EXPECT_EQ(radio->memory(), written);
    EXPECT_EQ(*uploadImage(*port), written);
}

// A block the radio must refuse, made from a sound block 5.
struct BadBlock {
    const char* what;
    std::function<void(Bytes&)> spoil;
};

class RefusedBlockTest : public WriteTest, public ::testing::WithParamInterface<BadBlock> {};

TEST_P(RefusedBlockTest, IsAnsweredWithNakAndLeavesMemoryUnchanged)
{
    start();
    const MemoryImage written = patternedImage(5);
    port->sendWithEcho({0x60});
    for (int block = 0; block < 5; ++block) {
        port->sendWithEcho(writtenBlock(kNormalHeader, block, written));
        ASSERT_EQ(port->receive(1), Bytes{kAck});
    }
    Bytes bad = writtenBlock(kNormalHeader, 5, written);
    GetParam().spoil(bad);
    port->sendWithEcho(bad);

    EXPECT_EQ(port->receive(1), Bytes{kNak});
    EXPECT_EQ(radio->memory(), defaultImage());
    EXPECT_EQ(radio->status().blocksWritten, 5);
}

INSTANTIATE_TEST_SUITE_P(
    WrittenBlocks, RefusedBlockTest,
    ::testing::Values(BadBlock{"checksum", [](Bytes& b) { ++b.back(); }},
                      BadBlock{"header", [](Bytes& b) { b[0] = 0x20; b.back() -= 1; }},
                      BadBlock{"number", [](Bytes& b) { b[2] = 6; b.back() += 1; }},
                      // L = 2 announces no data: the frame ends after the number and its checksum.
                      BadBlock{"length", [](Bytes& b) { b = {kNormalHeader, 2, 5, kNormalHeader + 2 + 5}; }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(WriteTest, AbandonedWriteIsDroppedAfterTheFrameTimeout)
{
    SimulatorOptions options;
    options.radio.frameTimeout = 200ms;
    start(options);
    port->sendWithEcho({0x60});
    const Bytes block = writtenBlock(kNormalHeader, 0, patternedImage(1));
    port->sendWithEcho(Bytes(block.begin(), block.begin() + 40));
    EXPECT_TRUE(port->receive(1, 500ms).empty());

    // The radio is listening for requests again, not for the rest of the block.
    EXPECT_TRUE(uploadImage(*port));
    EXPECT_EQ(radio->memory(), defaultImage());
}

class SaveTest : public WriteTest {
protected:
    void SetUp() override
    {
        directory = std::filesystem::temp_directory_path() / ("kt57sim-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::filesystem::path directory;
};

TEST_F(SaveTest, CompletedWriteIsSavedAsAK57File)
{
    SimulatorOptions options;
    options.savePath = directory / "radio.k57";
    std::vector<std::string> lines;
    std::mutex linesMutex;
    options.log = [&](const std::string& line) {
        std::lock_guard lock(linesMutex);
        lines.push_back(line);
    };
    start(options);
    const MemoryImage written = patternedImage(42);

    ASSERT_EQ(downloadImage(*port, written), Bytes(32, kAck));
    ASSERT_TRUE(waitFor([](const RadioStatus& s) { return s.writesStored == 1; }));
    radio->stop();

    std::ifstream file(options.savePath, std::ios::binary);
    const Bytes saved{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Bytes expected(written.begin(), written.end());
    expected.resize(4104, 0);
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1) << "no temporary left";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "memory saved to " + options.savePath), lines.end());
}

TEST_F(SaveTest, FailedSaveIsReportedAndKeepsServing)
{
    SimulatorOptions options;
    options.savePath = directory / "missing" / "radio.k57";
    std::vector<std::string> lines;
    std::mutex linesMutex;
    options.log = [&](const std::string& line) {
        std::lock_guard lock(linesMutex);
        lines.push_back(line);
    };
    start(options);

    ASSERT_EQ(downloadImage(*port, patternedImage(4)), Bytes(32, kAck));
    EXPECT_TRUE(uploadImage(*port));
    radio->stop();

    const auto failure = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& line) { return line.starts_with("memory not saved: "); });
    EXPECT_NE(failure, lines.end());
}

} // namespace
} // namespace kt57::test
