/*
 * Ties a VFO to its record offset in the image and decodes or encodes that record with VFO rules
 * rebuilt from the given system settings on every call.
 */
#include "VfoSettings.h"

#include "ChannelRecord.h"

namespace kt57 {

namespace {

RecordRules vfoRules(const SystemSettings& system)
{
    return {RecordKind::Vfo, bandRules(system), {}};
}

} // namespace

VfoSettings::VfoSettings(Which which)
    : m_offset(which == VfoA ? layout::kVfoA : layout::kVfoB)
{
}

void VfoSettings::load(MemoryImage& image, const SystemSettings& system)
{
    channel = decodeRecord(image, m_offset, vfoRules(system));
}

void VfoSettings::store(MemoryImage& image, const SystemSettings& system)
{
    encodeRecord(channel, image, m_offset, vfoRules(system));
}

} // namespace kt57
