#pragma once
// The report's pages drawn on a paged device (printer, PDF file, print preview): each page's lines
// in a fixed-width font, line i at i line heights from the top of the printable area, where the
// line height is the font's height plus its leading, and 5 average character widths from its
// left edge.

#include "report/ChannelPages.h"
#include "report/ReportPages.h"

#include <QFont>
#include <QPageRanges>

class QPagedPaintDevice;
class QPainter;

namespace kt57 {

// Where the lines of a page go on one device.
struct ReportPageLayout {
    QFont font;
    qreal lineHeight = 0;
    qreal ascent = 0;          // from the top of a line to its base line
    qreal characterWidth = 0;  // the font's average character width
    qreal leftMargin = 0;
};

// The longest page the report draws: the channel header, 70 rows and a line for each group.
inline constexpr int kLongestReportPage = 6 + kRowsPerChannelPage + 3;

// The fixed-width font at the largest size up to 10 points with which `columns` characters after
// the left margin and `lines` lines fit the printable area of `device`: on small paper the text
// gets small rather than lost.
ReportPageLayout reportPageLayout(QPaintDevice& device, int columns, int lines);

// Draws `lines` from the top of the printable area.
void drawReportPage(QPainter& painter, const ReportPageLayout& layout,
                    const std::vector<std::string>& lines);

// Draws the pages of `report` that `pages` holds (every page when it is empty), one device page
// each, in order. Returns the number of pages drawn; -1 when `device` could not be painted on.
// Nothing is drawn, and the device not started, when `pages` holds none of the report's pages.
int printReport(QPagedPaintDevice& device, const Report& report, const QPageRanges& pages = {});

} // namespace kt57
