/*
 * Drives UploadWorker, DownloadWorker and AlignEntryWorker directly, each on a CloneBench whose
 * scripted device plays the radio. The tests check the document image, the global file name and
 * changed flag, the messages and progress the window records, the bytes written and the delays
 * taken. The radio holds patternImage(1), and the document holds a different pattern that shares
 * its hardware byte. Tests that loop over cases build a fresh CloneBench on each pass, so scripts,
 * logs and cancel requests do not carry from one case to the next.
 */
#include "support/CloneBench.h"

#include "link/TransferWorkers.h"
#include "model/ProgramState.h"
#include "model/Strings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>

namespace kt57 {
namespace {

using namespace radio;
using namespace std::chrono_literals;

constexpr const char* kOpenFile = "/home/pilot/radio.k57";

// The program's image: different from the radio's everywhere but in the hardware configuration.
MemoryImage editedImage()
{
    MemoryImage image = patternImage(100);
    // Byte 7 holds the hardware configuration that Download compares, bits 1 and 2 as a later test
    // shows. Copying it lets a download go ahead.
    image[7] = patternImage(1)[7];
    return image;
}

class TransferWorkersTest : public testing::Test, public CloneBench {
protected:
    TransferWorkersTest()
    {
        resetProgramState();
        g_szCurrentFile = kOpenFile;
    }

    // Mode 1 is maintenance mode and 0 is normal mode, as expectedDownload uses them.
    TransferJob job(int mode = 0) { return TransferJob{link, document, kComPort, mode}; }

    bool documentUntouched() const { return document == original; }
    // After a download has read the radio, the document takes only bytes 0 and 1 from it and keeps
    // every other byte.
    bool documentTookFirmwareOnly() const
    {
        return document[0] == radioImage[0] && document[1] == radioImage[1] &&
               std::equal(document.begin() + 2, document.end(), original.begin() + 2);
    }
    // The bytes a read sends: 'p' to start, then 32 ACKs, one per block.
    Bytes readTrace() const { return Bytes{'p'} + repeat(kAck, 32); }

    const MemoryImage radioImage = patternImage(1);
    const MemoryImage original = editedImage();
    MemoryImage document = original;
};

// ---- Upload ----

TEST_F(TransferWorkersTest, UploadReplacesTheDocumentsImage)
{
    device.queueBytes(imageFrames(radioImage));

    UploadWorker(job());

    EXPECT_EQ(document, radioImage);
    EXPECT_EQ(g_szCurrentFile, "<none>");
    ASSERT_EQ(window.messageIds(), std::vector<int>{str::UploadCompleted});
    EXPECT_EQ(window.messages[0].icon, Icon::Information);
    EXPECT_EQ(window.captions, std::vector<int>{str::UploadFunction});
    // There is one progress step per block read, so an upload's range is 32.
    EXPECT_EQ(window.ranges, std::vector<int>{32});
    EXPECT_EQ(window.doneCalls, 1);
    EXPECT_EQ(device.log().at(1).path, "/dev/ttyFAKE3");
    EXPECT_EQ(device.log().back().kind, FakeSerialDevice::Activity::PurgeTransmit);
    EXPECT_EQ(device.log().end()[-2].kind, FakeSerialDevice::Activity::PurgeReceive);
}

TEST_F(TransferWorkersTest, UploadOverUnsavedEditsAsksFirst)
{
    // With g_bDataChanged set the upload asks before overwriting. No must leave the image, flag
    // and file name as they were, while Yes takes the radio's image and clears both.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::No ? "No" : "Yes");
        CloneBench bench;
        MemoryImage image = original;
        g_bDataChanged = 1;
        g_szCurrentFile = kOpenFile;
        bench.window.answers = {answer};
        bench.device.queueBytes(imageFrames(radioImage));

        UploadWorker(TransferJob{bench.link, image, kComPort, 0});

        ASSERT_FALSE(bench.window.messages.empty());
        const Message& question = bench.window.messages[0];
        EXPECT_EQ(question.text, "Overwrite original data");
        EXPECT_EQ(question.buttons, Buttons::YesNo);
        EXPECT_EQ(question.icon, Icon::Question);
        if (answer == Answer::No) {
            EXPECT_EQ(image, original);
            EXPECT_EQ(g_bDataChanged, 1);
            EXPECT_EQ(g_szCurrentFile, kOpenFile);
            EXPECT_EQ(bench.window.messages.size(), 1u);
        } else {
            EXPECT_EQ(image, radioImage);
            EXPECT_EQ(g_bDataChanged, 0);
            EXPECT_EQ(g_szCurrentFile, "<none>");
            EXPECT_EQ(bench.window.messageIds(), (std::vector<int>{str::OverwriteOriginalData, str::UploadCompleted}));
        }
        EXPECT_EQ(bench.window.doneCalls, 1);
    }
}

TEST_F(TransferWorkersTest, FailedUploadLeavesTheDocumentAlone)
{
    const Bytes frames = imageFrames(radioImage);
    // This delivers ten full 132-byte frames and 50 bytes of the eleventh, then silence, so the
    // read stops inside block 10 and reports Timeout4.
    device.queueBytes(Bytes(frames.begin(), frames.begin() + 10 * 132 + 50));
    device.queueSilence();

    UploadWorker(job());

    EXPECT_TRUE(documentUntouched());
    EXPECT_EQ(g_szCurrentFile, kOpenFile);
    EXPECT_EQ(window.messageIds(), std::vector<int>{str::Timeout4});
    EXPECT_EQ(window.doneCalls, 1);
}

TEST_F(TransferWorkersTest, EveryWorkerReportsAPortThatWillNotOpen)
{
    // Alignment entry returns a bool, so it is wrapped to fit the common signature and must return
    // false here.
    const std::vector<std::pair<const char*, std::function<void(const TransferJob&)>>> workers{
        {"upload", UploadWorker},
        {"download", DownloadWorker},
        {"alignment entry", [](const TransferJob& job) { EXPECT_FALSE(AlignEntryWorker(job)); }}};
    for (const auto& [name, worker] : workers) {
        SCOPED_TRACE(name);
        CloneBench bench;
        MemoryImage image = original;
        // Open fails with ENOENT, so no progress caption is set and no byte is written. The
        // message must name the device path.
        bench.device.failOpen(ENOENT);
        bench.device.queueBytes(imageFrames(radioImage));

        worker(TransferJob{bench.link, image, kComPort, 0});

        ASSERT_EQ(bench.window.messageIds(), std::vector<int>{str::ProblemWithComPort});
        EXPECT_EQ(bench.window.messages[0].text.rfind("Problem with COM port\r\n", 0), 0u);
        EXPECT_NE(bench.window.messages[0].text.find("/dev/ttyFAKE3"), std::string::npos);
        EXPECT_EQ(bench.window.messages[0].icon, Icon::Error);
        EXPECT_TRUE(bench.window.captions.empty());
        EXPECT_TRUE(bench.device.written().empty());
        EXPECT_EQ(bench.window.doneCalls, 1);
        EXPECT_EQ(image, original);
    }
}

// ---- Download ----

// The radio keeps its own bytes 70..80, 82..93 and 3804..4095, in normal mode also its
// adjustment data 94..111, in maintenance mode its bytes 3792..3803; bytes 0..1 are its own too.
MemoryImage expectedDownload(const MemoryImage& radio, const MemoryImage& document, int mode)
{
    // Pairs are inclusive first..last, so each copy runs to last + 1. For example, {0, 1} copies 2
    // bytes and {3804, 4095} copies 292.
    std::vector<std::pair<std::size_t, std::size_t>> radioKeeps{{0, 1}, {70, 80}, {82, 93}, {3804, 4095}};
    radioKeeps.push_back(mode == 1 ? std::pair<std::size_t, std::size_t>{3792, 3803}
                                   : std::pair<std::size_t, std::size_t>{94, 111});
    MemoryImage merged = document;
    for (const auto& [first, last] : radioKeeps)
        std::copy(radio.begin() + first, radio.begin() + last + 1, merged.begin() + first);
    // The checksum is taken after the merge and written high byte first into bytes 2 and 3, so
    // those two bytes never keep the document's values.
    const std::uint16_t checksum = adjustmentChecksum(merged);
    merged[2] = static_cast<std::uint8_t>(checksum >> 8);
    merged[3] = static_cast<std::uint8_t>(checksum);
    return merged;
}

TEST_F(TransferWorkersTest, DownloadWritesTheDocumentsAreasOverTheRadiosImage)
{
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode == 1 ? "maintenance mode" : "normal mode");
        CloneBench bench;
        MemoryImage image = original;
        bench.device.queueBytes(imageFrames(radioImage) + repeat(kAck, 32));

        DownloadWorker(TransferJob{bench.link, image, kComPort, mode});

        const MemoryImage merged = expectedDownload(radioImage, original, mode);
        // Everything written: the read's bytes, then the start byte and the merged image's 32
        // frames, whose header is 0x29 in maintenance mode and 0x21 otherwise.
        EXPECT_EQ(bench.device.written(), readTrace() + writeStream(merged, mode == 1 ? 0x29 : 0x21));
        EXPECT_EQ(bench.window.messageIds(), std::vector<int>{str::DownloadCompleted});
        EXPECT_EQ(bench.window.messages[0].icon, Icon::Information);
        EXPECT_EQ(bench.window.captions, std::vector<int>{str::DownloadFunction});
        // A download's range counts 32 read blocks plus 32 written blocks.
        EXPECT_EQ(bench.window.ranges, std::vector<int>{64});
        EXPECT_EQ(bench.window.steps.size(), 64u);
        EXPECT_EQ(bench.window.steps.back(), 64);
        EXPECT_EQ(bench.window.doneCalls, 1);
        // The document does not take the merged image; only bytes 0 and 1 come from the radio.
        EXPECT_EQ(image[0], radioImage[0]);
        EXPECT_EQ(image[1], radioImage[1]);
        EXPECT_TRUE(std::equal(image.begin() + 2, image.end(), original.begin() + 2));

        // Expects 68 waits in order: 150, 1000, 300 and 100 ms, then a 10 ms and a 50 ms wait for
        // each written block. The 300 ms wait is the pause between read and write that the backup
        // test hooks.
        std::vector<std::chrono::milliseconds> waits{150ms, 1000ms, 300ms, 100ms};
        for (int block = 0; block < 32; ++block) {
            waits.push_back(10ms);
            waits.push_back(50ms);
        }
        EXPECT_EQ(bench.delay.waits, waits);
    }
}

TEST_F(TransferWorkersTest, DownloadComparesOnlyTheHardwareConfigurationBits)
{
    struct Case {
        const char* name;
        std::uint8_t flip;
        bool mismatch;
    };
    // Only bits 1 and 2 of byte 7 count. 0x02, 0x04 and 0x06 touch them and fail, while 0xF9 flips
    // all six other bits (0xF9 | 0x06 = 0xFF) and the download goes on.
    for (const Case& c : {Case{"bit 1", 0x02, true}, Case{"bit 2", 0x04, true}, Case{"bits 1 and 2", 0x06, true},
                          Case{"other bits", 0xF9, false}}) {
        SCOPED_TRACE(c.name);
        CloneBench bench;
        MemoryImage image = original;
        image[7] ^= c.flip;
        const MemoryImage before = image;
        bench.device.queueBytes(imageFrames(radioImage) + repeat(kAck, 32));

        DownloadWorker(TransferJob{bench.link, image, kComPort, 0});

        if (c.mismatch) {
            EXPECT_EQ(bench.window.messageIds(), std::vector<int>{str::HardwareMismatch});
            EXPECT_EQ(bench.window.messages[0].icon, Icon::Error);
            // On a mismatch the worker stops after the read: nothing past the read trace is
            // written, and progress halts at 32 of 64.
            EXPECT_EQ(bench.device.written(), readTrace());
            EXPECT_EQ(bench.window.steps.back(), 32);
            EXPECT_EQ(bench.window.ranges, std::vector<int>{64});
        } else {
            EXPECT_EQ(bench.window.messageIds(), std::vector<int>{str::DownloadCompleted});
        }
        EXPECT_EQ(image[0], radioImage[0]);
        EXPECT_EQ(image[1], radioImage[1]);
        EXPECT_TRUE(std::equal(image.begin() + 2, image.end(), before.begin() + 2));
    }
}

TEST_F(TransferWorkersTest, DownloadSavesTheRadiosImageAsReadBeforeItWrites)
{
    test::TempFolder folder;
    RadioBackups backup(folder / "backups");
    device.queueBytes(imageFrames(radioImage) + repeat(kAck, 32));
    TransferJob download = job();
    download.backup = &backup;
    // The backup is on disk in the pause between the read and the write.
    bool savedBeforeWrite = false;
    // The check runs inside the delay hook, the one point the test sees between the read and the
    // first write.
    delay.onWait = [&](std::chrono::milliseconds duration) {
        if (duration == 300ms)
            savedBeforeWrite = !backup.lastBackup().empty() && std::filesystem::exists(backup.lastBackup());
    };

    DownloadWorker(download);

    EXPECT_TRUE(savedBeforeWrite);
    Bytes saved(radioImage.begin(), radioImage.end());
    // A backup file is the radio's image as read, followed by kTrailerSize zero bytes.
    saved.resize(saved.size() + kTrailerSize, 0);
    EXPECT_EQ(test::readBytes(backup.lastBackup()), saved);
    ASSERT_EQ(window.messageIds(), std::vector<int>{str::DownloadCompleted});
    EXPECT_EQ(window.messages[0].text,
              "Download is completed\r\nThe radio's memory as it was before this Download is saved in " +
                  backup.lastBackup().string());
}

TEST_F(TransferWorkersTest, DownloadWritesNothingWithoutItsBackup)
{
    test::TempFolder folder;
    // A plain file named data sits where the backup folder's parent must be, so creating the
    // backups folder fails.
    test::writeText(folder / "data", "a file where the backup folder would be");
    RadioBackups backup(folder / "data" / "backups");
    device.queueBytes(imageFrames(radioImage) + repeat(kAck, 32));
    TransferJob download = job();
    download.backup = &backup;

    DownloadWorker(download);

    EXPECT_EQ(window.messageIds(), std::vector<int>{str::BackupFailed});
    // Without a backup the write never starts, yet the read has already given the document the
    // radio's bytes 0 and 1.
    EXPECT_EQ(device.written(), readTrace());
    EXPECT_EQ(window.doneCalls, 1);
    EXPECT_TRUE(documentTookFirmwareOnly());
}

TEST_F(TransferWorkersTest, DownloadRefusedForItsHardwareMakesNoBackup)
{
    test::TempFolder folder;
    RadioBackups backup(folder / "backups");
    document[7] ^= 0x02;
    // No ACKs are queued, because a mismatch stops before any write; the backup folder must never
    // be created.
    device.queueBytes(imageFrames(radioImage));
    TransferJob download = job();
    download.backup = &backup;

    DownloadWorker(download);

    EXPECT_EQ(window.messageIds(), std::vector<int>{str::HardwareMismatch});
    EXPECT_FALSE(std::filesystem::exists(folder / "backups"));
}

TEST_F(TransferWorkersTest, DownloadCancelledAtAnyCheckPointEndsSilently)
{
    struct Case {
        const char* name;
        std::function<void(CloneBench&)> arrange;
        Bytes written;
        bool readSucceeded;
    };
    // This is the full write stream for normal mode, which the last case cuts after the start byte
    // and 8 blocks.
    const Bytes write = writeStream(expectedDownload(radioImage, original, 0), 0x21);
    for (const Case& c : {
             // The cancel points are: before anything is sent; on the window's notice after 'p';
             // at progress step 32, right after the read; and at step 40, which is 8 written
             // blocks, 1 + 8 × 132 = 1057 bytes, into the write.
             Case{"before the read", [](CloneBench& b) { b.cancel.request(); }, {}, false},
             Case{"during the handshake", [](CloneBench& b) { b.window.onNotice = [&b] { b.cancel.request(); }; },
                  {'p'}, false},
             Case{"after the read", [](CloneBench& b) { b.cancelAtStep(32); }, readTrace(), false},
             Case{"between written blocks", [](CloneBench& b) { b.cancelAtStep(40); },
                  readTrace() + Bytes(write.begin(), write.begin() + 1 + 8 * 132), true}}) {
        SCOPED_TRACE(c.name);
        CloneBench bench;
        MemoryImage image = original;
        c.arrange(bench);
        bench.device.queueBytes(imageFrames(radioImage) + repeat(kAck, 32));

        DownloadWorker(TransferJob{bench.link, image, kComPort, 0});

        EXPECT_TRUE(bench.window.messages.empty());
        EXPECT_EQ(bench.device.written(), c.written);
        EXPECT_EQ(bench.window.doneCalls, 1);
        // Only a cancel that lands after writing began shows the read's effect on the document; a
        // cancel at step 32 still leaves it untouched.
        if (c.readSucceeded) {
            EXPECT_EQ(image[0], radioImage[0]);
            EXPECT_TRUE(std::equal(image.begin() + 2, image.end(), original.begin() + 2));
        } else {
            EXPECT_EQ(image, original);
        }
    }
}

TEST_F(TransferWorkersTest, FailedDownloadReadLeavesTheDocumentAlone)
{
    // A frame start announcing L = 130 for block 0 arrives, then a line error before any data
    // byte. The block never completes, so no ACK is sent and only 'p' is written.
    device.queueBytes({0x20, 130, 0});
    device.queueLineError();

    DownloadWorker(job());

    EXPECT_TRUE(documentUntouched());
    EXPECT_EQ(window.messageIds(), std::vector<int>{str::CommunicationError});
    EXPECT_EQ(device.written(), Bytes{'p'});
    EXPECT_EQ(window.doneCalls, 1);
}

TEST_F(TransferWorkersTest, FailedDownloadWriteKeepsOnlyTheRadiosFirmwareBytes)
{
    // The radio answers the first written block with NAK, which the worker reports as BccError.
    device.queueBytes(imageFrames(radioImage) + Bytes{kNak});

    DownloadWorker(job());

    EXPECT_TRUE(documentTookFirmwareOnly());
    EXPECT_EQ(window.messageIds(), std::vector<int>{str::BccError});
}

// ---- Alignment entry ----

TEST_F(TransferWorkersTest, AlignmentEntryReadsTheRadioThenEntersAlignmentMode)
{
    // The changed flag is set to show that alignment entry neither asks before replacing the image
    // nor clears the flag.
    g_bDataChanged = 1;
    device.queueBytes(imageFrames(radioImage) + Bytes{kReady});

    EXPECT_TRUE(AlignEntryWorker(job()));

    EXPECT_EQ(document, radioImage);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(g_szCurrentFile, kOpenFile);
    EXPECT_EQ(g_bDataChanged, 1);
    // After the read trace the worker sends the bytes '6', '0', '0' to enter alignment mode.
    EXPECT_EQ(device.written(), (readTrace() + Bytes{'6', '0', '0'}));
    EXPECT_EQ(window.captions, std::vector<int>{str::UploadFunction});
    EXPECT_EQ(window.ranges, std::vector<int>{32});
    EXPECT_EQ(window.doneCalls, 1);
}

TEST_F(TransferWorkersTest, AlignmentEntryFailures)
{
    {
        SCOPED_TRACE("the read fails");
        CloneBench bench;
        MemoryImage image = original;
        // Only the header and L of the first frame arrive before silence, so the read times out
        // and the image stays as it was.
        bench.device.queueBytes({0x20, 130});
        bench.device.queueSilence();

        EXPECT_FALSE(AlignEntryWorker(TransferJob{bench.link, image, kComPort, 0}));

        EXPECT_EQ(image, original);
        EXPECT_EQ(bench.window.messageIds(), std::vector<int>{str::Timeout4});
        EXPECT_EQ(bench.window.doneCalls, 1);
    }
    {
        SCOPED_TRACE("the radio does not take alignment mode");
        CloneBench bench;
        MemoryImage image = original;
        bench.device.queueBytes(imageFrames(radioImage));
        // The line error comes after all 32 blocks, so the read has already replaced the image
        // when entry fails with CheckLead.
        bench.device.queueLineError();

        EXPECT_FALSE(AlignEntryWorker(TransferJob{bench.link, image, kComPort, 0}));

        EXPECT_EQ(image, radioImage);
        EXPECT_EQ(bench.window.messageIds(), std::vector<int>{str::CheckLead});
        EXPECT_EQ(bench.window.doneCalls, 1);
    }
}

} // namespace
} // namespace kt57
