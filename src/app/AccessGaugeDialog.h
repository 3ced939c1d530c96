#pragma once
// The "Access Gauge" progress dialog of a transfer. The worker reports to it from its own
// thread; every report is handed on to the UI thread as a queued call, and the worker waits
// there for the answer of a message box. Cancel asks the worker to stop and the dialog stays
// until the worker has finished, so a worker never outlives its dialog.

#include "link/TransferObserver.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kt57 {

class CAccessGaugeDlg final : public QDialog, public TransferObserver {
    Q_OBJECT
public:
    // `prompts` shows the worker's messages on the UI thread.
    CAccessGaugeDlg(QWidget* parent, Prompts& prompts);

    // What Cancel does to the worker (TransferSession::cancel).
    void setCancelAction(std::function<void()> cancel) { m_cancel = std::move(cancel); }
    // Returns once the worker has called done(), keeping the UI thread's events running; a worker
    // still at work is cancelled first. Needed only when the dialog was closed by other means.
    void waitForWorker();

    // TransferObserver, called from the worker's thread.
    Answer show(const Message& message) override;
    using QDialog::show;
    void setRange(int blocks) override;
    void step(int blocksDone) override;
    void notice(int stringId) override;
    void caption(int stringId) override;
    void done() override;
    using QDialog::done;

    // The Cancel button and the Escape key.
    void reject() override;

private:
    void requestCancel();
    void finishOnUiThread();

    Prompts& m_prompts;
    std::function<void()> m_cancel;
    QLabel* m_notice;
    QProgressBar* m_progress;
    QPushButton* m_cancelButton;
    bool m_cancelRequested = false;
    bool m_workerDone = false;  // done() has reached the UI thread
};

} // namespace kt57
