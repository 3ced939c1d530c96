// The main window's Common menu: the radio's settings dialogs. Each works on the image as the
// channel table has it now (packed first); OK that changed the image is one undo step.

#include "MainFrame.h"

#include "editor/MainView.h"
#include "settings/PtSheetS.h"
#include "settings/SystemParametersDialog.h"
#include "ui/CommandIds.h"

#include <QAction>

namespace kt57 {

void CMainFrame::connectSettingsCommands()
{
    Document& document = m_app.document;
    connect(action(cmd::System), &QAction::triggered, this, [this, &document] {
        packImage(document.data());
        if (runSystemParametersDialog(this, m_app))
            document.recordEdit("System Parameters");
        m_view->OnUpdate();  // OK may have re-rounded channels, Cancel decoded the image again
    });
    connect(action(cmd::Common), &QAction::triggered, this, [this, &document] {
        packImage(document.data());
        if (runCommonSheet(this, m_app))
            document.recordEdit("Common Parameters");
    });
    connect(action(cmd::VfoAB), &QAction::triggered, this, [this, &document] {
        packImage(document.data());
        if (runVfoSheet(this, m_app))
            document.recordEdit("VFO A/B Parameters");
    });
}

} // namespace kt57
