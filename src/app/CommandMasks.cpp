#include "CommandMasks.h"

#include <cstdint>

namespace kt57 {

namespace {

// A group's commands have consecutive ids from firstId on.
struct CommandGroup {
    int firstId;
    int size;
    std::uint32_t normalMask;
    std::uint32_t maintenanceMask;
};

const CommandGroup kGroups[] = {
    {cmd::FileConfigure, 1, 0x1F, 0x1F},
    {cmd::System, 4, 0x0F, 0x0F},  // System, Common, VFO A/B, DTMF Memory
    {cmd::Align, 1, 0x00, 0x01},
    {cmd::Upload, 2, 0x03, 0x03},  // Upload, Download
    {cmd::GetStarted, 3, 0x07, 0x07},  // Get Started, Common Problems, About
};

int maskedId(int commandId)
{
    switch (commandId) {
    case cmd::ToolbarUpload:
        return cmd::Upload;
    case cmd::ToolbarDownload:
        return cmd::Download;
    default:
        return commandId;
    }
}

} // namespace

bool isCommandEnabled(int commandId, bool maintenanceMode)
{
    const int id = maskedId(commandId);
    for (const CommandGroup& group : kGroups) {
        if (id < group.firstId || id >= group.firstId + group.size)
            continue;
        const std::uint32_t mask = maintenanceMode ? group.maintenanceMask : group.normalMask;
        return (mask >> (id - group.firstId)) & 1u;
    }
    return true;
}

} // namespace kt57
