// The main window's File > Import CSV... and Export CSV...: the channels as a channel list in
// CHIRP's CSV format, for spreadsheets and other radios' programs.

#include "MainFrame.h"

#include "ImportCsvDialog.h"
#include "editor/MainView.h"
#include "exchange/ChannelCsv.h"
#include "exchange/ChannelImport.h"
#include "exchange/ChannelListFile.h"
#include "model/AtomicFile.h"
#include "model/ProgramState.h"
#include "model/Strings.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>

namespace kt57 {
namespace {

// QFileDialog's filter syntax: entries are separated by ";;", each with its patterns in
// parentheses.
const char* const kCsvFilter = "CSV channel lists (*.csv);;All files (*)";

// The list is offered under the image's name.
QString suggestedCsvName()
{
    // kNoFile marks an image with no file. Otherwise completeBaseName drops only the last suffix:
    // "/x/a.b.K57" gives "a.b.csv".
    if (g_szCurrentFile == kNoFile)
        return QStringLiteral("channels.csv");
    return QFileInfo(QString::fromStdString(g_szCurrentFile)).completeBaseName() + QStringLiteral(".csv");
}

} // namespace

// Both commands are plain slots on the frame; neither packs the image first.
void CMainFrame::connectExchangeCommands()
{
    connect(action(cmd::FileImportCsv), &QAction::triggered, this, &CMainFrame::importCsv);
    connect(action(cmd::FileExportCsv), &QAction::triggered, this, &CMainFrame::exportCsv);
}

// The rows that went through are one undo step; a summary names the refused ones.
void CMainFrame::importCsv()
{
    ImportCsvDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // encodeName turns the trimmed name into the local 8-bit file-name encoding that the
    // std::string reader expects.
    const std::string path = QFile::encodeName(dialog.fileName().trimmed()).toStdString();
    const ChannelListFile file = readChannelListFile(path);
    // A read failure and a parse failure show the same ImportFailed message, naming the path and
    // the reason, and the import ends with no undo step.
    if (!file.error.empty()) {
        showString(m_app.prompts, str::ImportFailed, Icon::Error, Buttons::Ok, path, file.error);
        return;
    }
    ImageData& data = m_app.document.data();
    // Rows land in the table starting at the position the dialog chose.
    const ImportResult result = importChannelCsv(data.table, data.system, file.text, dialog.start());
    if (!result.error.empty()) {
        showString(m_app.prompts, str::ImportFailed, Icon::Error, Buttons::Ok, path, result.error);
        return;
    }
    // Only a changed table marks the data dirty, records the undo step (after the change, so the
    // step holds the imported state) and redraws the view. An import that changed nothing still
    // shows its summary.
    if (result.changed) {
        g_bDataChanged = 1;
        m_app.document.recordEdit("Import CSV");
        m_view->OnUpdate();
    }
    std::string summary = importSummary(result);
    // Each refused row gets its own line under the summary, separated by "\r\n".
    for (const std::string& line : refusedRowLines(result))
        summary += "\r\n" + line;
    // Any refused row switches both the message string and the icon, from information to warning.
    const int id = result.refused.empty() ? str::ImportedChannels : str::ImportedWithRefusals;
    m_app.prompts.show(Message{id, summary, result.refused.empty() ? Icon::Information : Icon::Warning,
                               Buttons::Ok});
}

// Export reads the table and does not touch the document, so it sets no dirty flag and records no
// undo step.
void CMainFrame::exportCsv()
{
    QFileDialog dialog(this, tr("Export CSV"));
    dialog.setObjectName(QStringLiteral("exportCsvDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QString::fromLatin1(kCsvFilter));
    // A name typed without a suffix gets ".csv": "list" is saved as "list.csv".
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(suggestedCsvName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const std::string path = QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();

    // A successful write ends silently. Failing to create the file and failing to write it each
    // show their own message with the path.
    switch (writeFileAtomically(path, exportChannelCsv(m_app.document.data().table))) {
    case AtomicWrite::Written:
        return;
    case AtomicWrite::CannotCreate:
        showString(m_app.prompts, str::ProblemCreatingFile, Icon::Error, Buttons::Ok, path);
        return;
    case AtomicWrite::CannotWrite:
        showString(m_app.prompts, str::ProblemWritingFile, Icon::Error, Buttons::Ok, path);
        return;
    }
}

} // namespace kt57
