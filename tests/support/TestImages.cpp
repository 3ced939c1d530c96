/*
 * Builds memory images for tests: a byte pattern from a seed, the built-in image edited to hold
 * chosen MR GROUP channels, the bytes of its alignment block, and a .K57 file padded to the full
 * file size.
 */
#include "TestImages.h"

#include "TempFolder.h"
#include "model/Document.h"
#include "model/ImageFile.h"

namespace kt57::test {

MemoryImage patternImage(std::uint8_t seed)
{
    MemoryImage image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 256);
    return image;
}

MemoryImage imageWithMrChannels(std::initializer_list<MrChannel> channels)
{
    ImageData data;
    data.image = defaultImage();
    // Edits go through the unpacked fields; packImage writes them back into the bytes.
    unpackImage(data);
    data.system.bookOnly = 0;  // the main view opens on the MR GROUP
    // Every MR entry is first marked empty, so that only the listed channels are in use.
    for (int index = 0; index < kGroupSize[GroupMr]; ++index)
        data.table.entries[index].empty = 1;
    for (const MrChannel& channel : channels) {
        // Channel numbers start at 1: channel 1 is entry 0.
        ChannelData& entry = data.table.entries[channel.number - 1];
        entry.empty = 0;
        entry.rxHz = channel.rxHz;
        // kAmHz (121.5 MHz) comes out AM and kFmHz (156.8 MHz) FM.
        entry.mode = channel.rxHz >= 144000000 ? ModeFm : ModeAm;
        if (entry.mode == ModeFm) {
            entry.fmStep = 5;
            entry.fmRxUnit = 1;
        }
    }
    packImage(data);
    return data.image;
}

std::vector<std::uint8_t> alignmentBlock(const MemoryImage& image)
{
    return {image.begin() + 70, image.begin() + 94};
}

void writeImageFile(const std::filesystem::path& path, const MemoryImage& image)
{
    Bytes bytes(image.begin(), image.end());
    // The bytes past the image are padded with zeros up to kImageFileSize.
    bytes.resize(kImageFileSize, 0);
    writeBytes(path, bytes);
}

} // namespace kt57::test
