// Any 4096 bytes as a memory image (a shorter input is padded with zeros), decoded into the
// editors' views and encoded back as a load and a save do: nothing outside the image is read or
// written and the bits no view owns come out as they went in. The codec settles: a load and save
// of an image this program saved changes nothing. (Stored bits that contradict each other, such
// as unit bits that do not match the step or a transmit count under a split flag that the band
// clears, may still move in the first pass: the record rules decide in a fixed order.) So do the
// Common and VFO sheets opened on the image and closed with OK.

#include "FuzzCheck.h"
#include "model/CommonPages.h"
#include "model/Document.h"
#include "model/ImageLayout.h"
#include "model/VfoPage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using namespace kt57;

namespace {

// The bits packImage writes: the adjustment checksum, the channel-empty bitmap, the current
// channels, the system parameters with the Weather Band bit, and the channel records.
MemoryImage packedBits()
{
    MemoryImage mask{};
    const auto own = [&mask](std::size_t offset, std::size_t count) {
        std::fill_n(mask.begin() + offset, count, 0xFF);
    };
    own(layout::kAdjustmentChecksum, 2);
    own(layout::kEmptyBitmap, layout::kEmptyBitmapSize);
    own(layout::kCurrentMr, 1);
    own(layout::kCurrentBook, 1);
    own(layout::kWeatherChannels, layout::kChannelsEnd - layout::kWeatherChannels);
    using namespace layout;
    for (BitField field : {kWeatherBand, kModeVfoBit, kVfoAB, kModeMrBit, kModeBookMrBit, kModeWxBit,
                           kEmergencyMode, kAnlStatus, kDualWatch, kReservedFlag, kBookOnly,
                           kReceiveExpansion, kTxExpansion833k, kTxExpansion})
        writeField(mask, field, (1 << field.width) - 1);
    return mask;
}

// The Common and VFO sheets as the dialogs run them: every page opened on the image, each of
// its controls read as shown, then OK, which stores the pages.
void openSheetsAndAccept(MemoryImage& image, const ImageData& views)
{
    const PageConditions conditions{views.system.weatherBand != 0, false};
    const auto weatherHz = weatherFrequencies(views.table);
    std::vector<std::unique_ptr<SheetPageRules>> pages;
    pages.push_back(std::make_unique<DisplaySoundPageRules>(conditions));
    pages.push_back(std::make_unique<TxRxPageRules>(conditions));
    pages.push_back(std::make_unique<KeySetPageRules>(conditions));
    for (VfoSettings::Which which : {VfoSettings::VfoA, VfoSettings::VfoB})
        pages.push_back(std::make_unique<VfoPageRules>(which, views.system, weatherHz));
    for (const auto& page : pages) {
        page->display(image);
        for (const PageControl& control : page->controls()) {
            if (!page->shown(control.id))
                continue;
            if (control.kind == PageControl::List)
                page->selection(control.id);
            else
                FUZZ_CHECK(page->text(control.id).size() <= static_cast<std::size_t>(control.maxLength));
        }
    }
    for (const auto& page : pages)
        page->accept(image);
}

// After a first pass over `image`, runs `pass` once more, which gives an image as this program
// saves it, and again: that must change nothing.
template <typename Pass>
bool settles(MemoryImage& image, Pass pass)
{
    pass(image);
    const MemoryImage saved = image;
    pass(image);
    return image == saved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const MemoryImage owned = packedBits();

    // On the heap, so that a step past the views is caught; the build's bounds checks catch an
    // index past the image.
    const auto views = std::make_unique<ImageData>();
    std::copy_n(data, std::min(size, kImageSize), views->image.begin());
    const MemoryImage input = views->image;

    // The first pass may move stored bits that contradict each other, never a bit no view owns.
    unpackImage(*views);
    packImage(*views);
    for (std::size_t i = 0; i < kImageSize; ++i)
        FUZZ_CHECK(((input[i] ^ views->image[i]) & ~owned[i]) == 0);

    FUZZ_CHECK(settles(views->image, [&views](MemoryImage&) {
        unpackImage(*views);
        packImage(*views);
    }));
    const auto pages = [&views](MemoryImage& image) { openSheetsAndAccept(image, *views); };
    pages(views->image);
    FUZZ_CHECK(settles(views->image, pages));
    return 0;
}
