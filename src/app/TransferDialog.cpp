/*
 * Runs one transfer with the Access Gauge dialog in front: the session works on the document's
 * image and the port, saving backups to backupFolder(), and the dialog's cancel action cancels it.
 * finish() is called only after waitForWorker() returns.
 */
#include "app/TransferDialog.h"

#include "app/AccessGaugeDialog.h"
#include "config/DataFolder.h"
#include "link/Delay.h"

namespace kt57 {

void runTransferCommand(QWidget* parent, TransferKind kind, AppContext& app, const AfterTransfer& after)
{
    SleepDelay delay;
    CAccessGaugeDlg dialog(parent, app.prompts);
    RadioBackups backup(backupFolder());
    TransferSession session(kind, app.document.data(), app.port.supply(), delay, dialog, &backup);
    // The lambda holds a reference to session, which outlives the dialog's use of it.
    dialog.setCancelAction([&session] { session.cancel(); });
    dialog.exec();
    dialog.waitForWorker();
    const bool completed = session.finish();
    // Undo stops at what an Upload brought or a Download wrote.
    if (completed && kind != TransferKind::AlignEntry)
        app.document.restartHistory();
    app.document.updateTitle();
    if (after)
        after(session, completed);
}

} // namespace kt57
