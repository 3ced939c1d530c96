// The radio's side of a write (Download): blocks checked and acknowledged, memory replaced only
// when the whole image is in, and the memory saved after each completed write.

#include "support/ComputerSide.h"
#include "support/TempFolder.h"

#include "sim/ImageFile.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <mutex>

namespace kt57::test {
namespace {

class WriteTest : public SimulatorTest {};

TEST_F(WriteTest, StoresAllBlocksWithEitherHeader)
{
    for (std::uint8_t header : {kNormalHeader, kMaintenanceHeader}) {
        start();
        const MemoryImage written = patternImage(header);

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
    const MemoryImage written = patternImage(77);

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
    const MemoryImage written = patternImage(5);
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
    const Bytes block = writtenBlock(kNormalHeader, 0, patternImage(1));
    port->sendWithEcho(Bytes(block.begin(), block.begin() + 40));
    EXPECT_TRUE(port->receive(1, 500ms).empty());

    // The radio is listening for requests again, not for the rest of the block.
    EXPECT_TRUE(uploadImage(*port));
    EXPECT_EQ(radio->memory(), defaultImage());
}

class SaveTest : public WriteTest {
protected:
    // Serves a radio that saves to `savePath` and keeps its log in `lines`.
    void startSaving(const std::string& savePath)
    {
        SimulatorOptions options;
        options.savePath = savePath;
        options.log = [this](const std::string& line) {
            std::lock_guard lock(linesMutex);
            lines.push_back(line);
        };
        start(options);
    }
    // The radio logs from its own thread: it must stop before `lines` goes.
    void TearDown() override
    {
        if (radio)
            radio->stop();
    }

    TempFolder folder;
    std::mutex linesMutex;
    std::vector<std::string> lines;
};

TEST_F(SaveTest, CompletedWriteIsSavedAsAK57File)
{
    const std::string savePath = folder / "radio.k57";
    startSaving(savePath);
    const MemoryImage written = patternImage(42);

    ASSERT_EQ(downloadImage(*port, written), Bytes(32, kAck));
    ASSERT_TRUE(waitFor([](const RadioStatus& s) { return s.writesStored == 1; }));
    radio->stop();

    Bytes expected(written.begin(), written.end());
    expected.resize(4104, 0);
    EXPECT_EQ(readBytes(savePath), expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary left";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "memory saved to " + savePath), lines.end());
}

TEST_F(SaveTest, FailedSaveIsReportedAndKeepsServing)
{
    startSaving(folder / "missing" / "radio.k57");

    ASSERT_EQ(downloadImage(*port, patternImage(4)), Bytes(32, kAck));
    EXPECT_TRUE(uploadImage(*port));
    radio->stop();

    const auto failure = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& line) { return line.starts_with("memory not saved: "); });
    EXPECT_NE(failure, lines.end());
}

} // namespace
} // namespace kt57::test
