#pragma once
// The one open memory image with its decoded views, and the File commands around it.

#include "ChannelTable.h"
#include "MemoryImage.h"
#include "SystemSettings.h"

namespace kt57 {

// The image and the views decoded from it. Editors work on the views; whatever sends or
// saves the bytes calls packImage first, whatever changed the bytes calls unpackImage after.
struct ImageData {
    MemoryImage image{};
    ChannelTable table;
    SystemSettings system;
};

void unpackImage(ImageData& data);
void packImage(ImageData& data);

} // namespace kt57
