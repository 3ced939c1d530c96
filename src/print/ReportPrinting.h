#pragma once
// The main view's printing: File > Print, File > Print Preview and File > Print Setup on the one
// printer the program keeps, so that the printer and page chosen once serve every later job.
// A job runs the printing cycle's steps: begin (the report taken from the document, the page
// total known, the running flag set), the pages, and end (the printer used becomes
// g_strPrinterName, the running flag cleared).

#include "CKTPreview.h"
#include "ui/AppContext.h"

#include <QObject>
#include <QPointer>
#include <QPrinter>

#include <memory>

namespace kt57 {

class Report;

// The printer name of a print to a PDF file, as the print dialog lists it.
inline constexpr const char* kPrintToFileName = "Print to File (PDF)";

class ReportPrinting : public QObject {
    Q_OBJECT
public:
    // Dialogs and the preview open over `window`.
    ReportPrinting(AppContext& app, QWidget* window);
    ~ReportPrinting() override;

    // The kept printer, made on first use: making one asks the print system for its default
    // printer, which takes its time, so the main window does not wait for it at start.
    QPrinter& printer();
    // Whether a print or a preview is running.
    bool isRunning() const { return m_report != nullptr; }
    // The open preview, or null.
    CKTPreview* preview() const { return m_preview; }

    // File > Print: the print dialog (printer, pages, copies), then the pages asked for.
    void print();
    // File > Print Preview: the preview until it closes; its Print... then prints.
    void showPreview();
    // File > Print Setup: the print dialog to choose the printer and its paper, kept for the
    // next job; g_strPrinterName becomes the printer's name. True on OK.
    bool setUp();
    // A close of the main window while a job runs: the preview closes, the window stays.
    void closePreview();

signals:
    // g_strPrinterName was set from the printer: the main view's header shows it again.
    void printerNameChanged();
    // The preview closed: the main view lays itself out again.
    void previewClosed();

private:
    void begin();
    void end();
    void printPages(QPrinter& printer);

    AppContext& m_app;
    QWidget* m_window;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<Report> m_report;
    QPointer<CKTPreview> m_preview;
};

} // namespace kt57
