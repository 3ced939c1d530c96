#include "CommandMasks.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace kt57 {

namespace {

struct CommandGroup {
    int firstId;
    int members[4];  // unused places hold 0
    std::uint32_t normalMask;
    std::uint32_t maintenanceMask;
};

const CommandGroup kGroups[] = {
    {cmd::FileConfigure, {cmd::FileConfigure}, 0x1F, 0x1F},
    {cmd::System, {cmd::System, cmd::Common, cmd::VfoAB, cmd::DtmfMemory}, 0x0F, 0x0F},
    {cmd::Align, {cmd::Align}, 0x00, 0x01},
    {cmd::Upload, {cmd::Upload, cmd::Download}, 0x03, 0x03},
    {cmd::GetStarted, {cmd::GetStarted, cmd::CommonProblems, cmd::AppAbout}, 0x07, 0x07},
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
        if (std::find(std::begin(group.members), std::end(group.members), id) == std::end(group.members))
            continue;
        const std::uint32_t mask = maintenanceMode ? group.maintenanceMask : group.normalMask;
        return (mask >> (id - group.firstId)) & 1u;
    }
    return true;
}

} // namespace kt57
