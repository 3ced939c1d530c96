#include "ReportPrinting.h"

#include "CKTPreview.h"
#include "ReportDrawing.h"
#include "model/ProgramState.h"
#include "model/Strings.h"
#include "report/ReportPages.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPushButton>

namespace kt57 {
namespace {

// What a failed job names: the printer, or the file a print to file went to.
std::string printTarget(const QPrinter& printer)
{
    return (printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName())
        .toStdString();
}

// The name the print dialog gives the printer: a print to file has no device of its own.
std::string deviceName(const QPrinter& printer)
{
    if (printer.printerName().isEmpty() && printer.outputFormat() == QPrinter::PdfFormat)
        return kPrintToFileName;
    return printer.printerName().toStdString();
}

// The job's name; the print dialog offers it as the name of a file to print to.
QString documentName()
{
    if (g_szCurrentFile == kNoFile)
        return QStringLiteral("KT57 report");
    return QFileInfo(QString::fromStdString(g_szCurrentFile)).completeBaseName();
}

} // namespace

ReportPrinting::ReportPrinting(AppContext& app, QWidget* window)
    : QObject(window), m_app(app), m_window(window)
{
}

ReportPrinting::~ReportPrinting() = default;

QPrinter& ReportPrinting::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void ReportPrinting::begin()
{
    ImageData& data = m_app.document.data();
    m_report = std::make_unique<Report>(data.image, data.table, data.system, g_szCurrentFile);
}

void ReportPrinting::end()
{
    g_strPrinterName = deviceName(printer());
    m_report.reset();
    emit printerNameChanged();
}

void ReportPrinting::printPages(QPrinter& printer)
{
    if (printReport(printer, *m_report, printer.pageRanges()) < 0)
        showString(m_app.prompts, str::PrintFailed, Icon::Error, Buttons::Ok, printTarget(printer));
}

void ReportPrinting::print()
{
    if (isRunning())
        return;
    printer().setDocName(documentName());
    QPrintDialog dialog(&printer(), m_window);
    dialog.setObjectName(QStringLiteral("printDialog"));
    // No page limits: the page total is known only once the job begins.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return;
    begin();
    printPages(printer());
    end();
}

void ReportPrinting::showPreview()
{
    if (isRunning())
        return;
    begin();
    int result = QDialog::Rejected;
    {
        // The preview shows every page, whatever range the last print asked for.
        CKTPreview preview(printer(), [this](QPrinter& printer) { printReport(printer, *m_report); },
                           m_window);
        m_preview = &preview;
        result = preview.exec();
    }
    end();
    emit previewClosed();
    if (result == CKTPreview::PrintRequested)
        print();
}

bool ReportPrinting::setUp()
{
    printer().setDocName(documentName());
    QPrintDialog dialog(&printer(), m_window);
    dialog.setObjectName(QStringLiteral("printSetupDialog"));
    dialog.setWindowTitle(tr("Print Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(tr("OK"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    g_strPrinterName = deviceName(printer());
    emit printerNameChanged();
    return true;
}

void ReportPrinting::closePreview()
{
    if (m_preview)
        m_preview->reject();
}

} // namespace kt57
