/*
 * Prints a reason only when isOtherThanRegularFile holds for `path`; otherwise it writes nothing.
 */
#include "ImageFileTarget.h"

#include "model/AtomicFile.h"

namespace kt57::cli {

void explainUnsavedTarget(std::string_view command, const std::string& path, std::ostream& err)
{
    if (isOtherThanRegularFile(path))
        err << "kt57 " << command << ": " << path << " is not a regular file\n";
}

} // namespace kt57::cli
