#pragma once
// The report as a PDF file, drawn as the printer draws it, on the page the print dialog's
// "Print to File (PDF)" starts with.

#include "report/ReportPages.h"

#include <filesystem>

namespace kt57 {

enum class ReportPdfResult {
    Written,
    CannotDraw,    // the PDF could not be made
    CannotCreate,  // the file cannot be made there (a folder, no permission, no such folder)
    CannotWrite,   // it could not be written in full (disk full, I/O error)
};

// Writes the whole report to `path`. The file is replaced only once the new one is complete:
// a failure leaves whatever was at `path` as it was.
ReportPdfResult writeReportPdf(const Report& report, const std::filesystem::path& path);

} // namespace kt57
