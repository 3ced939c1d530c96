#pragma once
// One VFO (A or B): a channel record at a fixed place in the image, never WX.

#include "ChannelData.h"
#include "MemoryImage.h"
#include "SystemSettings.h"

#include <cstddef>

namespace kt57 {

class VfoSettings {
public:
    enum Which { VfoA, VfoB };

    explicit VfoSettings(Which which);

    void load(MemoryImage& image, const SystemSettings& system);
    void store(MemoryImage& image, const SystemSettings& system);

    ChannelData channel;

private:
    std::size_t m_offset;
};

} // namespace kt57
