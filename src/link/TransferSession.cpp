/*
 * Runs one transfer on a worker thread. The constructor picks the port, packs the document image
 * and starts the worker; finish() joins it, clears the file name after an uncancelled Upload and
 * unpacks the image.
 */
#include "TransferSession.h"

#include "model/ProgramState.h"

namespace kt57 {

TransferSession::TransferSession(TransferKind kind, ImageData& document, const PortSupply& ports,
                                 Delay& delay, TransferObserver& window, RadioBackups* backup)
    : m_kind(kind), m_document(document)
{
    // A port made here is owned by m_commandPort and lives until the session is destroyed.
    if (g_nPortType == 1 || !ports.programPort)
        m_commandPort = ports.makePort();
    m_port = m_commandPort ? m_commandPort.get() : ports.programPort;

    packImage(m_document);
    const TransferJob job{CloneLink{*m_port, delay, m_cancel, window}, m_document.image, g_nComPort,
                          g_bMaintenanceMode, backup};
    m_worker = std::thread([this, job] { run(job); });
}

TransferSession::~TransferSession()
{
    if (m_worker.joinable()) {
        cancel();
        m_worker.join();
    }
}

void TransferSession::cancel()
{
    m_cancelled = true;
    m_cancel.request();
}

bool TransferSession::finish()
{
    // Call finish() only once, because joining a thread that has already been joined throws.
    m_worker.join();
    if (m_kind == TransferKind::Upload && !m_cancelled)
        g_szCurrentFile = kNoFile;
    unpackImage(m_document);
    return !m_cancelled;
}

void TransferSession::run(const TransferJob& job)
{
    switch (m_kind) {
    case TransferKind::Upload:
        UploadWorker(job);
        break;
    case TransferKind::Download:
        DownloadWorker(job);
        break;
    case TransferKind::AlignEntry:
        m_alignmentReached = AlignEntryWorker(job);
        break;
    }
    // This is set only after the worker returns, and so after it has called window.done().
    m_finished = true;
}

} // namespace kt57
