#pragma once
// The report's first page: the identity lines, then the system and common parameters in the
// left column beside both VFOs in the right column.

#include "model/ChannelData.h"
#include "model/CommonSettings.h"
#include "model/SystemSettings.h"

#include <string>
#include <vector>

namespace kt57 {

struct ParameterPageData {
    std::string fileName;       // name and extension, without the folder
    std::string serialNumber;   // the eight characters of the image's serial number
    SystemSettings system;
    DisplaySoundSettings displaySound;
    TxRxSettings txRx;
    KeySetSettings keySet;
    ChannelData vfoA;
    ChannelData vfoB;
};

// The page's lines from the top: four identity lines, then the two columns side by side.
std::vector<std::string> parameterPageLines(const ParameterPageData& data);

} // namespace kt57
