#pragma once
// The printed report of one memory image as text: page 1 holds the identity lines, the system
// and common parameters and both VFOs; the pages after it list the channels. The printer, the
// print preview and the kt57 tool draw the same lines, line i at i line heights from the top.

#include "ParameterPage.h"
#include "model/ChannelTable.h"
#include "model/MemoryImage.h"
#include "model/SystemSettings.h"

#include <string>
#include <vector>

namespace kt57 {

class Report {
public:
    // Takes what it prints at once, as a print job does when it begins. `currentFile` is the
    // document's file name, a path or "<none>"; the report shows it without its folder.
    Report(const MemoryImage& image, const ChannelTable& table, const SystemSettings& system,
           const std::string& currentFile);

    // 1 + one page per 70 listed channels, started.
    int pageCount() const;
    // The lines of page `page` (1 to pageCount()), each exactly as drawn, trailing blanks
    // included; no lines for any other page.
    std::vector<std::string> pageLines(int page) const;

private:
    ParameterPageData m_parameters;
    ChannelTable m_table;
    int m_pageCount;
};

} // namespace kt57
