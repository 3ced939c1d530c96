#pragma once
// Reading a channel list file whole, refusing what cannot be one.

#include <cstdint>
#include <filesystem>
#include <string>

namespace kt57 {

// Far more than a list of all 260 channels takes.
inline constexpr std::uintmax_t kLargestChannelList = 1024 * 1024;

struct ChannelListFile {
    std::string text;
    std::string error;  // why the file could not be read; empty when it was
};

ChannelListFile readChannelListFile(const std::filesystem::path& path);

} // namespace kt57
