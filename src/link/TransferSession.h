#pragma once
// The command sequence around one transfer, shared by the desktop program and the command-line
// tool: take the port, bring the image up to date, run the worker on its own thread, and once
// it has returned decode the image again. The desktop program waits for window.done() and then
// calls finish(); the command-line tool calls finish() at once and blocks in it.
//
// While the worker runs it owns the document's image and the program-wide g_bDataChanged and
// g_szCurrentFile: the caller reads them again only after finish().

#include "TransferWorkers.h"

#include "model/Document.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace kt57 {

enum class TransferKind { Upload, Download, AlignEntry };

// Where a command gets its port. With port type 0 (g_nPortType) the program's own port, kept
// open for the program's whole run; with port type 1, or when the program has no port of its
// own, a port made for this command alone.
struct PortSupply {
    CCommPort* programPort = nullptr;
    std::function<std::unique_ptr<CCommPort>()> makePort;
};

class TransferSession {
public:
    // Takes the port, packs the image and starts the worker. A Download saves the radio's
    // memory in `backup` before it writes (none: no backup); keep it for the session's life.
    TransferSession(TransferKind kind, ImageData& document, const PortSupply& ports, Delay& delay,
                    TransferObserver& window, RadioBackups* backup = nullptr);
    // A worker still running is cancelled and waited for. A port made for this command is
    // destroyed (and so closed) here, so keep the session for as long as the command uses it.
    ~TransferSession();
    TransferSession(const TransferSession&) = delete;
    TransferSession& operator=(const TransferSession&) = delete;

    // From any thread. A transfer cancelled before finish() counts as cancelled even if its
    // worker got to the end.
    void cancel();
    // From any thread: the worker has returned.
    bool finished() const { return m_finished.load(); }
    // Waits for the worker, then completes the command: a finished Upload leaves the document
    // without a file name, and the image is decoded into its views. False when cancelled.
    bool finish();
    // After finish(): the alignment entry brought the radio into alignment mode.
    bool alignmentReached() const { return m_alignmentReached; }
    CCommPort& port() { return *m_port; }

private:
    void run(const TransferJob& job);

    TransferKind m_kind;
    ImageData& m_document;
    std::unique_ptr<CCommPort> m_commandPort;
    CCommPort* m_port;
    CancelRequest m_cancel;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_finished{false};
    bool m_alignmentReached = false;
    std::thread m_worker;
};

} // namespace kt57
