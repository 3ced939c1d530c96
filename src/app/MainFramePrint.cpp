// The main window's printing commands: File > Print (also Ctrl+P and the toolbar button),
// Print Preview and Print Setup.

#include "MainFrame.h"

#include "editor/MainView.h"
#include "print/ReportPrinting.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QLayout>

namespace kt57 {

void CMainFrame::connectPrintCommands()
{
    connect(action(cmd::FilePrint), &QAction::triggered, m_printing, &ReportPrinting::print);
    connect(action(cmd::FilePrintPreview), &QAction::triggered, m_printing,
            &ReportPrinting::showPreview);
    connect(action(cmd::FilePrintSetup), &QAction::triggered, m_printing, &ReportPrinting::setUp);
    connect(m_printing, &ReportPrinting::printerNameChanged, m_view, &RAZ57Izad::updateHeader);
    connect(m_printing, &ReportPrinting::previewClosed, m_view, [this] {
        m_view->layout()->invalidate();
        m_view->layout()->activate();
    });
}

} // namespace kt57
