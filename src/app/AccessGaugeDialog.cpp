/*
 * Implements the transfer progress dialog. Each TransferObserver call arrives on the worker's
 * thread and is posted to the dialog's thread with QMetaObject::invokeMethod, so widgets are
 * touched only there. Message boxes use a blocking queued call so that the worker receives the
 * answer. Until done() has arrived, Cancel and Esc only record a cancel request; finishOnUiThread
 * then closes the dialog.
 */
#include "app/AccessGaugeDialog.h"

#include "model/Strings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace kt57 {

CAccessGaugeDlg::CAccessGaugeDlg(QWidget* parent, Prompts& prompts)
    : QDialog(parent), m_prompts(prompts), m_notice(new QLabel(this)),
      m_progress(new QProgressBar(this)), m_cancelButton(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Access Gauge"));

    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_notice->setWordWrap(true);
    // The bar appears once the worker has said how many blocks it moves.
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setTextVisible(false);
    m_progress->hide();
    m_cancelButton->setObjectName(QStringLiteral("cancel"));
    // Enter does not press Cancel just because the button has the focus.
    m_cancelButton->setAutoDefault(false);
    connect(m_cancelButton, &QPushButton::clicked, this, &CAccessGaugeDlg::reject);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_cancelButton);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_notice);
    layout->addStretch();
    layout->addWidget(m_progress);
    layout->addLayout(buttonRow);
    setMinimumSize(320, 170);
}

void CAccessGaugeDlg::waitForWorker()
{
    // done() has already run on the UI thread, so there is nothing to wait for.
    if (m_workerDone)
        return;
    requestCancel();
    // Not a nested event loop: one would return at once while the application is quitting,
    // and the worker may be waiting for the answer to a message.
    while (!m_workerDone)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

Answer CAccessGaugeDlg::show(const Message& message)
{
    // On the dialog's own thread a BlockingQueuedConnection would deadlock, so the prompt is shown
    // directly.
    if (QThread::currentThread() == thread())
        return m_prompts.show(message);
    Answer answer = Answer::Ok;
    QMetaObject::invokeMethod(
        this, [this, &message, &answer] { answer = m_prompts.show(message); },
        Qt::BlockingQueuedConnection);
    return answer;
}

void CAccessGaugeDlg::setRange(int blocks)
{
    QMetaObject::invokeMethod(
        this,
        [this, blocks] {
            // A range from zero to the block count, reset to zero; the bar becomes visible with
            // its first range.
            m_progress->setRange(0, blocks);
            m_progress->setValue(0);
            m_progress->show();
        },
        Qt::QueuedConnection);
}

void CAccessGaugeDlg::step(int blocksDone)
{
    QMetaObject::invokeMethod(this, [this, blocksDone] { m_progress->setValue(blocksDone); },
                              Qt::QueuedConnection);
}

void CAccessGaugeDlg::notice(int stringId)
{
    QMetaObject::invokeMethod(
        this, [this, stringId] { m_notice->setText(QString::fromStdString(loadString(stringId))); },
        Qt::QueuedConnection);
}

void CAccessGaugeDlg::caption(int stringId)
{
    QMetaObject::invokeMethod(
        this, [this, stringId] { setWindowTitle(QString::fromStdString(loadString(stringId))); },
        Qt::QueuedConnection);
}

void CAccessGaugeDlg::done()
{
    QMetaObject::invokeMethod(this, [this] { finishOnUiThread(); }, Qt::QueuedConnection);
}

void CAccessGaugeDlg::reject()
{
    // Before the worker has finished, the dialog does not close; it only asks the worker to stop.
    if (m_workerDone)
        QDialog::reject();
    else
        requestCancel();
}

void CAccessGaugeDlg::requestCancel()
{
    // A second press does nothing, so the cancel action runs at most once.
    if (m_cancelRequested)
        return;
    m_cancelRequested = true;
    m_cancelButton->setEnabled(false);
    // Empty when setCancelAction was never called.
    if (m_cancel)
        m_cancel();
}

void CAccessGaugeDlg::finishOnUiThread()
{
    // Set first, so the waitForWorker loop ends and a later reject() may close the dialog.
    m_workerDone = true;
    // A transfer the user cancelled ends with Cancel even if its worker got to the end.
    QDialog::done(m_cancelRequested ? QDialog::Rejected : QDialog::Accepted);
}

} // namespace kt57
