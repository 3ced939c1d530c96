#include "PdfCommand.h"

#include "model/Document.h"
#include "model/ImageFile.h"
#include "model/ProgramState.h"
#include "model/StreamPrompts.h"
#include "model/Strings.h"
#include "print/ReportPdf.h"
#include "report/ReportPages.h"

#include <optional>

namespace kt57 {
namespace {

struct ReportImage {
    ImageData data;
    std::string file;  // the name the report shows: a path, or "<none>"
};

// A named file is read as File Open reads it, and a file that cannot be read is an error. Without
// one, the image is the one start-up loads: the default file, else the built-in image (which,
// unlike start-up, is not saved anywhere).
std::optional<ReportImage> loadImage(const std::vector<std::string>& arguments,
                                     const std::filesystem::path& programDirectory, Prompts& prompts)
{
    ReportImage loaded;
    loaded.file = arguments.size() > 1 ? arguments[1] : findDefaultFile(programDirectory);
    FileTrailer trailer{};
    if (arguments.size() == 1 && loaded.file.empty()) {
        loaded.file = kNoFile;
        loaded.data.image = defaultImage();
    } else if (!ReadImageFile(loaded.file, loaded.data.image, trailer, prompts)) {
        return std::nullopt;
    }
    unpackImage(loaded.data);
    return loaded;
}

} // namespace

int runPdfCommand(const std::vector<std::string>& arguments,
                  const std::filesystem::path& programDirectory, std::ostream& err)
{
    if (arguments.empty() || arguments.size() > 2) {
        err << "Usage: kt57win --pdf OUT.pdf [FILE.K57]\n";
        return 1;
    }
    StreamPrompts prompts(err);
    const std::optional<ReportImage> loaded = loadImage(arguments, programDirectory, prompts);
    if (!loaded)
        return 1;

    const Report report(loaded->data.image, loaded->data.table, loaded->data.system, loaded->file);
    const std::string& out = arguments[0];
    switch (writeReportPdf(report, out)) {
    case ReportPdfResult::Written:
        return 0;
    case ReportPdfResult::CannotDraw:
        showString(prompts, str::PrintFailed, Icon::Error, Buttons::Ok, out);
        break;
    case ReportPdfResult::CannotCreate:
        showString(prompts, str::ProblemCreatingFile, Icon::Error, Buttons::Ok, out);
        break;
    case ReportPdfResult::CannotWrite:
        showString(prompts, str::ProblemWritingFile, Icon::Error, Buttons::Ok, out);
        break;
    }
    return 1;
}

} // namespace kt57
