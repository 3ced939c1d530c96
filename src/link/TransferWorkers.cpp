/*
 * Runs the Upload, Download and alignment-entry transfers over a CloneLink. Each worker opens the
 * port through begin(), which shows any open error itself, and then works on a scratch copy of the
 * document image. Results are copied back only on success, and every worker calls window.done()
 * whatever the outcome. Download goes through PrepareDownload(), which reads the radio, checks the
 * hardware, saves a backup and merges the document's editable ranges into the radio's image before
 * SendImage writes it.
 */
#include "TransferWorkers.h"

#include "PortOpenError.h"

#include "model/ImageFields.h"
#include "model/ImageLayout.h"
#include "model/ProgramState.h"
#include "model/Strings.h"

#include <algorithm>
#include <chrono>

namespace kt57 {

namespace {

using namespace std::chrono_literals;

// One image is 32 blocks; a Download reads and then writes, so its progress range is 64.
constexpr int kBlocksPerImage = 32;

// Bytes first..last inclusive.
struct ByteRange {
    std::size_t first;
    std::size_t last;
};

// What a Download takes from the document; the radio keeps everything else of its own.
constexpr ByteRange kAlwaysMerged[] = {
    {0, layout::kAlignment - 1},
    {layout::kSidetoneLevel, layout::kSidetoneLevel},
    {layout::kCommonParams, layout::kCommonParams + layout::kCommonParamsSize - 1},
    {layout::kVfoA, layout::kChannelsEnd - 1},
};
constexpr ByteRange kMaintenanceMerged{layout::kAdjustmentData,
                                       layout::kAdjustmentData + layout::kAdjustmentDataSize - 1};
// In normal mode, everything from the end of the channels through the end of the serial number
// comes from the document; maintenance mode takes the adjustment data instead.
constexpr ByteRange kNormalMerged{layout::kChannelsEnd, layout::kSerialNumber + layout::kSerialNumberSize - 1};

void copyRange(const MemoryImage& from, MemoryImage& to, ByteRange range)
{
    // Ranges are inclusive, hence last + 1: {kSidetoneLevel, kSidetoneLevel} copies one byte.
    std::copy(from.begin() + range.first, from.begin() + range.last + 1, to.begin() + range.first);
}

bool openPort(const TransferJob& job)
{
    CCommPort& port = job.link.port;
    if (port.OpenForTransfer(job.comPort))
        return true;
    // The message joins the general port-problem text with the reason the open failed and the
    // device path.
    const std::string text = loadString(str::ProblemWithComPort) + "\r\n" +
                             explainOpenError(port.lastOpenError(), port.devicePath());
    job.link.window.show(Message{str::ProblemWithComPort, text, Icon::Error, Buttons::Ok});
    return false;
}

// Opens the port and sets up the progress window; false, with the message shown, when the
// port would not open.
bool begin(const TransferJob& job, int captionId, int blocks)
{
    if (!openPort(job))
        return false;
    job.link.window.caption(captionId);
    job.link.window.setRange(blocks);
    return true;
}

void purge(CCommPort& port)
{
    port.PurgeReceive();
    port.PurgeTransmit();
}

// "Download is completed", with where the radio's memory from before it was saved.
void showDownloadCompleted(const TransferJob& job)
{
    std::string text = loadString(str::DownloadCompleted);
    if (job.backup && !job.backup->lastBackup().empty())
        text += "\r\n" + loadString(str::BackupSaved, job.backup->lastBackup().string());
    job.link.window.show(Message{str::DownloadCompleted, text, Icon::Information, Buttons::Ok});
}

bool mayOverwriteEdits(Prompts& prompts)
{
    // Asks only when there are unsaved edits; on Yes the flag is cleared, because the document is
    // about to be replaced.
    if (!g_bDataChanged)
        return true;
    if (showString(prompts, str::OverwriteOriginalData, Icon::Question, Buttons::YesNo) == Answer::No)
        return false;
    g_bDataChanged = 0;
    return true;
}

} // namespace

void UploadWorker(const TransferJob& job)
{
    TransferObserver& window = job.link.window;
    if (begin(job, str::UploadFunction, kBlocksPerImage)) {
        MemoryImage scratch = job.image;
        TransferContext context{job.link, job.mode, 0, &scratch};
        // The question comes only after a successful read, so a failed read never prompts, and a
        // No leaves the document untouched.
        if (ReceiveImage(context) && mayOverwriteEdits(window)) {
            job.image = scratch;
            g_szCurrentFile = kNoFile;
            showString(window, str::UploadCompleted, Icon::Information);
        }
        purge(job.link.port);
    }
    window.done();
}

void DownloadWorker(const TransferJob& job)
{
    TransferObserver& window = job.link.window;
    if (begin(job, str::DownloadFunction, 2 * kBlocksPerImage)) {
        MemoryImage scratch = job.image;
        TransferContext context{job.link, job.mode, 0, &scratch};
        if (PrepareDownload(context, job.image, job.backup)) {
            job.link.delay.wait(300ms);
            if (SendImage(context))
                showDownloadCompleted(job);
        }
        purge(job.link.port);
    }
    window.done();
}

bool AlignEntryWorker(const TransferJob& job)
{
    bool reached = false;
    if (begin(job, str::UploadFunction, kBlocksPerImage)) {
        MemoryImage scratch = job.image;
        TransferContext context{job.link, job.mode, 0, &scratch};
        if (ReceiveImage(context)) {
            job.image = scratch;
            reached = EnterAlignmentMode(job.link);
        }
    }
    job.link.window.done();
    return reached;
}

bool PrepareDownload(TransferContext& context, MemoryImage& documentImage, RadioBackups* backup)
{
    CancelRequest& cancel = context.link.cancel;
    // Cancellation is checked before the read, after it and once more after merging, so a cancel
    // at any of those points writes nothing.
    if (cancel.take() || !ReceiveImage(context) || cancel.take())
        return false;

    MemoryImage& radio = *context.image;
    // The firmware bytes reach the document even if the hardware check below then fails.
    std::copy_n(radio.begin() + layout::kFirmwareVersion, layout::kFirmwareVersionSize,
                documentImage.begin() + layout::kFirmwareVersion);
    if (hardwareConfiguration(radio) != hardwareConfiguration(documentImage)) {
        showString(context.link.window, str::HardwareMismatch, Icon::Error);
        return false;
    }
    // The backup is taken before merging, so it holds the radio's memory exactly as read.
    if (backup && !backup->save(radio, context.link.window))
        return false;
    for (const ByteRange range : kAlwaysMerged)
        copyRange(documentImage, radio, range);
    // context.mode carries the maintenance flag: 1 selects the adjustment data, and any other
    // value selects the normal range.
    copyRange(documentImage, radio, context.mode == 1 ? kMaintenanceMerged : kNormalMerged);
    // The checksum is stored only after every range has been merged in.
    storeAdjustmentChecksum(radio);
    return !cancel.take();
}

} // namespace kt57
