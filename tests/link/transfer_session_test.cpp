/*
 * Runs TransferSession against a scripted serial device that echoes what it is sent. The tests
 * check which port a session uses and when that port closes, what reaches the document and the
 * open file name, and how cancelling or destroying a session ends its worker. The fixture keeps
 * the default image as a transfer packs it and a copy with Dual Watch written on, so a test can
 * tell which one ended up where.
 */
#include "support/CloneBench.h"

#include "link/TransferSession.h"
#include "model/ImageLayout.h"
#include "model/ProgramState.h"
#include "model/Strings.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using namespace radio;

constexpr const char* kOpenFile = "/home/pilot/radio.k57";

class TransferSessionTest : public testing::Test {
protected:
    TransferSessionTest()
    {
        resetProgramState();
        g_szCurrentFile = kOpenFile;
        device.setEcho(true);
        document.image = defaultImage();
        unpackImage(document);
        packImage(document);
        packedImage = document.image;
        radioImage = packedImage;
        layout::writeField(radioImage, layout::kDualWatch, 1);
    }

    PortSupply ports()
    {
        // Every port a session builds for itself comes from this factory, so portsMade counts
        // those ports apart from programPort.
        return PortSupply{&programPort, [this] {
                              ++portsMade;
                              return std::make_unique<CCommPort>(device, devicePath);
                          }};
    }

    static std::string devicePath(int comPort) { return "/dev/ttyFAKE" + std::to_string(comPort); }

    FakeSerialDevice device;
    CCommPort programPort{device, devicePath};
    int portsMade = 0;
    RecordingDelay delay;
    RecordingWindow window;
    ImageData document;
    MemoryImage packedImage{};  // the document's image as a transfer packs it
    MemoryImage radioImage{};    // the same with Dual Watch on
};

TEST_F(TransferSessionTest, UploadWithItsOwnPortDecodesWhatItReadAndDropsTheFileName)
{
    // Port type 1 makes the session build its own port, which is open while the session lives and
    // closed once it is destroyed.
    g_nPortType = 1;
    device.queueBytes(imageFrames(radioImage));
    {
        TransferSession session(TransferKind::Upload, document, ports(), delay, window);
        EXPECT_TRUE(session.finish());
        EXPECT_TRUE(session.finished());
        EXPECT_TRUE(device.isOpen());
    }

    EXPECT_EQ(portsMade, 1);
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(document.image, radioImage);
    EXPECT_EQ(document.system.dualWatch, 1);
    EXPECT_EQ(g_szCurrentFile, "<none>");
    EXPECT_EQ(window.doneCalls, 1);
}

TEST_F(TransferSessionTest, DownloadOnTheProgramsPortSendsTheEditedViews)
{
    // Port type 0 reuses programPort, which stays open afterwards.
    g_nPortType = 0;
    document.system.dualWatch = 1;  // an edit not yet packed into the image
    device.queueBytes(imageFrames(packedImage) + repeat(kAck, 32));
    {
        TransferSession session(TransferKind::Download, document, ports(), delay, window);
        EXPECT_TRUE(session.finish());
    }

    EXPECT_EQ(portsMade, 0);
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(window.messageIds(), std::vector<int>{str::DownloadCompleted});
    const Bytes written = device.written();
    // The write ends with 32 frames of 132 bytes. This takes the first of them, block 0, which
    // must match radioImage once the unpacked Dual Watch edit is packed in.
    const Bytes sentSystemBlock(written.end() - 32 * 132, written.end() - 31 * 132);
    EXPECT_EQ(sentSystemBlock, frame(0x21, 0, slice(radioImage, 0, 128)));
    EXPECT_EQ(g_szCurrentFile, kOpenFile);
}

TEST_F(TransferSessionTest, CancelledUploadKeepsTheFileNameButAFailedOneDoesNot)
{
    {
        // Nothing is queued, so only the cancel ends the worker, and the file name survives.
        TransferSession session(TransferKind::Upload, document, ports(), delay, window);  // the radio stays silent
        session.cancel();
        EXPECT_FALSE(session.finish());
    }
    EXPECT_EQ(g_szCurrentFile, kOpenFile);
    EXPECT_TRUE(window.messages.empty());

    // A line error fails the upload with CheckLead. Unlike the cancel, this clears the file name.
    device.queueLineError();
    {
        TransferSession session(TransferKind::Upload, document, ports(), delay, window);
        EXPECT_TRUE(session.finish());
    }
    EXPECT_EQ(g_szCurrentFile, "<none>");
    EXPECT_EQ(window.messageIds(), std::vector<int>{str::CheckLead});
    EXPECT_EQ(document.image, packedImage);
}

TEST_F(TransferSessionTest, AlignmentEntryKeepsItsOwnPortUntilTheCommandEnds)
{
    g_nPortType = 1;
    // kReady after the frames lets the radio accept alignment mode.
    device.queueBytes(imageFrames(radioImage) + Bytes{kReady});
    {
        TransferSession session(TransferKind::AlignEntry, document, ports(), delay, window);
        EXPECT_TRUE(session.finish());
        EXPECT_TRUE(session.alignmentReached());
        EXPECT_TRUE(session.port().isOpen());
        EXPECT_EQ(document.system.dualWatch, 1);
    }
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(g_szCurrentFile, kOpenFile);
}

TEST_F(TransferSessionTest, EndingTheCommandStopsAWorkerStillRunning)
{
    auto session = std::make_unique<TransferSession>(TransferKind::Download, document, ports(), delay, window);
    // Destroying the session must stop the worker, which still calls done once and shows no
    // message.
    session.reset();  // the radio never answers; only the cancel ends the worker

    EXPECT_EQ(window.doneCalls, 1);
    EXPECT_TRUE(window.messages.empty());
}

} // namespace
} // namespace kt57
