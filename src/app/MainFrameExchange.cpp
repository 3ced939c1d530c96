// The main window's File > Import CSV... and Export CSV...: the channels as a channel list in
// CHIRP's CSV format, for spreadsheets and other radios' programs.

#include "MainFrame.h"

#include "exchange/ChannelCsv.h"
#include "model/AtomicFile.h"
#include "model/ProgramState.h"
#include "model/Strings.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>

namespace kt57 {
namespace {

const char* const kCsvFilter = "CSV channel lists (*.csv);;All files (*)";

// The list is offered under the image's name.
QString suggestedCsvName()
{
    if (g_szCurrentFile == kNoFile)
        return QStringLiteral("channels.csv");
    return QFileInfo(QString::fromStdString(g_szCurrentFile)).completeBaseName() + QStringLiteral(".csv");
}

} // namespace

void CMainFrame::connectExchangeCommands()
{
    connect(action(cmd::FileExportCsv), &QAction::triggered, this, &CMainFrame::exportCsv);
}

void CMainFrame::exportCsv()
{
    QFileDialog dialog(this, tr("Export CSV"));
    dialog.setObjectName(QStringLiteral("exportCsvDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QString::fromLatin1(kCsvFilter));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(suggestedCsvName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const std::string path = QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();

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
