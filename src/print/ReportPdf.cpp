/*
 * Draws the report into an in-memory PDF whose resolution and page layout come from a
 * high-resolution QPrinter. It then writes the bytes with writeFileAtomically and maps that
 * outcome onto ReportPdfResult.
 */
#include "ReportPdf.h"

#include "ReportDrawing.h"
#include "model/AtomicFile.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>

namespace kt57 {

ReportPdfResult writeReportPdf(const Report& report, const std::filesystem::path& path)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        const QPrinter printer(QPrinter::HighResolution);
        QPdfWriter writer(&pdf);
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setCreator(QStringLiteral("KT57Win"));
        // No page ranges are passed, so every page must be drawn; a count of -1 or a short count
        // means failure.
        if (printReport(writer, report) != report.pageCount())
            return ReportPdfResult::CannotDraw;
    }
    const QByteArray& bytes = pdf.data();
    switch (writeFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
    case AtomicWrite::Written:
        return ReportPdfResult::Written;
    case AtomicWrite::CannotCreate:
        return ReportPdfResult::CannotCreate;
    case AtomicWrite::CannotWrite:
        break;
    }
    return ReportPdfResult::CannotWrite;
}

} // namespace kt57
