/*
 * Reads the raw image and then decodes it into `data`. A failed read skips decoding and returns
 * false.
 */
#include "ImageFileArgument.h"

#include "model/ImageFile.h"

namespace kt57::cli {

bool readImageArgument(const std::string& path, ImageData& data, FileTrailer& trailer,
                       Prompts& prompts)
{
    if (!ReadImageFile(path, data.image, trailer, prompts))
        return false;
    unpackImage(data);
    return true;
}

} // namespace kt57::cli
