#pragma once
// The three transfers that run behind the progress window: Upload (read the radio into the
// document), Download (read the radio, merge the document into what was read, write it back)
// and the read that enters alignment mode. Each works on a scratch copy, so a failure leaves
// the document's image as it was, and ends with window.done() whatever the outcome.

#include "CloneProtocol.h"
#include "RadioBackups.h"

namespace kt57 {

struct TransferJob {
    CloneLink link;
    MemoryImage& image;  // the document's image
    int comPort = 1;     // g_nComPort
    int mode = 0;        // g_bMaintenanceMode
    // A Download keeps the radio's memory here before it writes; none: no backup.
    RadioBackups* backup = nullptr;
};

// Unsaved edits (g_bDataChanged) are overwritten only if the user agrees; a completed upload
// leaves the document without a file name (g_szCurrentFile).
void UploadWorker(const TransferJob& job);
void DownloadWorker(const TransferJob& job);
// Returns true when the radio has reached alignment mode.
bool AlignEntryWorker(const TransferJob& job);

// Reads the radio into the context's image and merges the document's editable areas into it,
// ready to be written back. The document takes the radio's firmware bytes 0..1 once the read
// has succeeded. Fails, writing nothing, when the two differ in hardware configuration or when
// the radio's image as read cannot be saved in `backup` (if there is one).
bool PrepareDownload(TransferContext& context, MemoryImage& documentImage,
                     RadioBackups* backup = nullptr);

} // namespace kt57
