/*
 * Builds the default ImageData the report tests share and pads texts into fixed-width columns.
 */
#include "report/support/ReportFixtures.h"

namespace kt57::test {

ImageData defaultImageData()
{
    ImageData data;
    data.image = defaultImage();
    unpackImage(data);
    return data;
}

std::string column(std::string text, std::size_t width)
{
    // A longer text is returned whole, never cut.
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

} // namespace kt57::test
