/*
 * Lays out and draws report pages as fixed-width text on a Qt paint device. reportPageLayout
 * measures the system fixed font on the device and shrinks it until the widest line and the
 * longest page fit. drawReportPage puts each line one line height below the last. printReport
 * picks the wanted pages, sizes one layout from the whole report and draws each page on its own
 * device page between a single QPainter begin and end.
 */
#include "ReportDrawing.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace kt57 {
namespace {

// Point sizes: the font starts at 10 and shrinks by 2% a step. It stops at 0.5 even if the text
// still does not fit.
constexpr qreal kLargestPointSize = 10.0;
constexpr qreal kSmallestPointSize = 0.5;
constexpr qreal kShrinkFactor = 0.98;
constexpr int kLeftMarginCharacters = 5;

ReportPageLayout layoutWith(const QFont& font, QPaintDevice& device)
{
    const QFontMetricsF metrics(font, &device);
    ReportPageLayout layout;
    layout.font = font;
    layout.lineHeight = metrics.height() + metrics.leading();
    layout.ascent = metrics.ascent();
    layout.characterWidth = metrics.averageCharWidth();
    layout.leftMargin = kLeftMarginCharacters * layout.characterWidth;
    return layout;
}

// How much the layout must shrink for the text to fit the page: 1 or less when it fits.
qreal overflow(const ReportPageLayout& layout, QPaintDevice& device, int columns, int lines)
{
    const qreal width = layout.leftMargin + columns * layout.characterWidth;
    return std::max(width / device.width(), lines * layout.lineHeight / device.height());
}

// The widest line of any page.
int widestLine(const Report& report)
{
    std::size_t widest = 0;
    for (int page = 1; page <= report.pageCount(); ++page)
        for (const std::string& line : report.pageLines(page))
            widest = std::max(widest, line.size());
    return static_cast<int>(widest);
}

} // namespace

ReportPageLayout reportPageLayout(QPaintDevice& device, int columns, int lines)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(kLargestPointSize);
    ReportPageLayout layout = layoutWith(font, device);
    // The text grows with the font nearly in proportion; hinting may want a little less.
    qreal size = kLargestPointSize / std::max<qreal>(1, overflow(layout, device, columns, lines));
    for (;;) {
        font.setPointSizeF(size);
        layout = layoutWith(font, device);
        if (overflow(layout, device, columns, lines) <= 1 || size <= kSmallestPointSize)
            return layout;
        size = std::max(kSmallestPointSize, size * kShrinkFactor);
    }
}

void drawReportPage(QPainter& painter, const ReportPageLayout& layout,
                    const std::vector<std::string>& lines)
{
    painter.setFont(layout.font);
    qreal top = 0;
    for (const std::string& line : lines) {
        painter.drawText(QPointF(layout.leftMargin, top + layout.ascent),
                         QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
        top += layout.lineHeight;
    }
}

int printReport(QPagedPaintDevice& device, const Report& report, const QPageRanges& pages)
{
    std::vector<int> wanted;
    for (int page = 1; page <= report.pageCount(); ++page)
        if (pages.isEmpty() || pages.contains(page))
            wanted.push_back(page);
    if (wanted.empty())
        return 0;

    // Sized from every page's widest line and the longest possible page, not just the wanted
    // pages, so all pages share one font.
    const ReportPageLayout layout =
        reportPageLayout(device, widestLine(report), kLongestReportPage);
    QPainter painter;
    if (!painter.begin(&device))
        return -1;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // The first page is the one painter.begin opened; each later page needs newPage.
        if (i > 0 && !device.newPage())
            return -1;
        drawReportPage(painter, layout, report.pageLines(wanted[i]));
    }
    return painter.end() ? static_cast<int>(wanted.size()) : -1;
}

} // namespace kt57
