#include "ReportPages.h"

#include "ChannelPages.h"
#include "model/ImageFields.h"
#include "model/VfoSettings.h"

#include <filesystem>

namespace kt57 {
namespace {

ChannelData loadVfo(VfoSettings::Which which, const MemoryImage& image,
                    const SystemSettings& system)
{
    // Loading takes an image it may write to; the report never changes the caller's.
    MemoryImage copy = image;
    VfoSettings vfo(which);
    vfo.load(copy, system);
    return vfo.channel;
}

// A file name as one line of the page: a control character (a file name may hold a line end)
// is shown as '?', as a file listing shows it.
std::string printableFileName(const std::string& path)
{
    std::string name = std::filesystem::path(path).filename().string();
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return name;
}

ParameterPageData parameterData(const MemoryImage& image, const SystemSettings& system,
                                const std::string& currentFile)
{
    ParameterPageData data;
    data.fileName = printableFileName(currentFile);
    data.serialNumber = serialNumberText(image);
    data.system = system;
    data.displaySound.load(image);
    data.txRx.load(image);
    data.keySet.load(image);
    data.vfoA = loadVfo(VfoSettings::VfoA, image, system);
    data.vfoB = loadVfo(VfoSettings::VfoB, image, system);
    return data;
}

} // namespace

Report::Report(const MemoryImage& image, const ChannelTable& table, const SystemSettings& system,
               const std::string& currentFile)
    : m_parameters(parameterData(image, system, currentFile)),
      m_table(table),
      m_pageCount(1 + (listedChannelCount(table) + kRowsPerChannelPage - 1) / kRowsPerChannelPage)
{
}

int Report::pageCount() const
{
    return m_pageCount;
}

std::vector<std::string> Report::pageLines(int page) const
{
    if (page < 1 || page > m_pageCount)
        return {};
    if (page == 1)
        return parameterPageLines(m_parameters);
    return channelPageLines(m_table, page - 2);
}

} // namespace kt57
