// The printed report (kt57 report, the printer, the preview) of any memory image: the input's
// first 4096 bytes are the image, the rest is the current file name. Every page is made without
// a fault; each line is one line of text, and there is no page beyond the count.

#include "FuzzCheck.h"
#include "model/Document.h"
#include "report/ReportPages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using namespace kt57;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto views = std::make_unique<ImageData>();
    const std::size_t imageBytes = std::min(size, kImageSize);
    std::copy_n(data, imageBytes, views->image.begin());
    const std::string currentFile(data + imageBytes, data + size);
    unpackImage(*views);

    const Report report(views->image, views->table, views->system, currentFile);
    FUZZ_CHECK(report.pageCount() >= 1);
    for (int page = 1; page <= report.pageCount(); ++page)
        for (const std::string& line : report.pageLines(page))
            FUZZ_CHECK(line.find('\n') == std::string::npos);
    FUZZ_CHECK(report.pageLines(report.pageCount() + 1).empty());
    return 0;
}
