/*
 * Reads a channel list file into memory in one piece, first checking that the path names a regular
 * file no larger than kLargestChannelList. The first check that fails sets `error` to a short
 * reason and leaves `text` empty.
 */
#include "ChannelListFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace kt57 {

ChannelListFile readChannelListFile(const std::filesystem::path& path)
{
    ChannelListFile file;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        file.error = std::filesystem::exists(path, error) ? "it is not a file" : "there is no such file";
        return file;
    }
    if (std::filesystem::file_size(path, error) > kLargestChannelList) {
        file.error = "it is too large to be a channel list";
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.error = "it cannot be opened";
        return file;
    }
    file.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // If the stream went bad partway through, the part already read is dropped, so a caller never
    // sees half a list.
    if (in.bad()) {
        file.text.clear();
        file.error = "it cannot be read";
    }
    return file;
}

} // namespace kt57
