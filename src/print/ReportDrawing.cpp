#include "ReportDrawing.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace kt57 {
namespace {

constexpr qreal kLargestPointSize = 10.0;
constexpr qreal kSmallestPointSize = 4.0;
constexpr qreal kPointSizeStep = 0.25;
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

bool fits(const ReportPageLayout& layout, QPaintDevice& device, int columns, int lines)
{
    const qreal width = layout.leftMargin + columns * layout.characterWidth;
    return width <= device.width() && lines * layout.lineHeight <= device.height();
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
    qreal size = kLargestPointSize;
    font.setPointSizeF(size);
    ReportPageLayout layout = layoutWith(font, device);
    while (!fits(layout, device, columns, lines) && size > kSmallestPointSize) {
        size -= kPointSizeStep;
        font.setPointSizeF(size);
        layout = layoutWith(font, device);
    }
    return layout;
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

    const ReportPageLayout layout =
        reportPageLayout(device, widestLine(report), kLongestReportPage);
    QPainter painter;
    if (!painter.begin(&device))
        return -1;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (i > 0 && !device.newPage())
            return -1;
        drawReportPage(painter, layout, report.pageLines(wanted[i]));
    }
    return painter.end() ? static_cast<int>(wanted.size()) : -1;
}

} // namespace kt57
