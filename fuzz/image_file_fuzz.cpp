// A .K57 file of any length and contents, through File Open's check and the read of a load:
// the check refuses every size but 4104 bytes, a read takes exactly the file's first 4096 bytes
// and up to 8 trailer bytes, and a refused read changes nothing.

#include "FuzzCheck.h"
#include "model/ImageFile.h"
#include "model/Strings.h"
#include "model/support/RecordingPrompts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace kt57;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = fuzz::scratchFolder() / "fuzz.k57";
    test::writeBytes(path, test::Bytes(data, data + size));

    const OpenCheck check = checkFileToOpen(path);
    FUZZ_CHECK(check == (size == kImageFileSize ? OpenCheckOk : OpenCheckBadFormat));

    // What the image and trailer held before: a read must not leave them half changed.
    MemoryImage image;
    image.fill(0xA5);
    FileTrailer trailer;
    trailer.fill(0x5A);
    const MemoryImage imageBefore = image;
    const FileTrailer trailerBefore = trailer;
    test::RecordingPrompts prompts;

    const bool read = ReadImageFile(path, image, trailer, prompts);
    if (size < kImageSize) {
        FUZZ_CHECK(!read);
        FUZZ_CHECK(prompts.ids() == std::vector<int>{str::ProblemReadingFile});
        FUZZ_CHECK(image == imageBefore && trailer == trailerBefore);
        return 0;
    }
    FUZZ_CHECK(read && prompts.messages.empty());
    FUZZ_CHECK(std::equal(image.begin(), image.end(), data));
    const std::size_t trailerRead = std::min(size - kImageSize, kTrailerSize);
    FUZZ_CHECK(std::equal(trailer.begin(), trailer.begin() + trailerRead, data + kImageSize));
    FUZZ_CHECK(std::equal(trailer.begin() + trailerRead, trailer.end(), trailerBefore.begin() + trailerRead));
    return 0;
}
