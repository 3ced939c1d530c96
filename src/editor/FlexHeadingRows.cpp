/*
 * Draws the grid's fixed rows inside a horizontal header. Each row keeps a vector of texts and a
 * merge flag, and the texts are positioned by the header's sections, so they follow column widths
 * and horizontal scrolling. paintEvent walks each row in spans of equal-text columns, and
 * paintCell draws each span as a single rectangle. Changes to the row count or height emit
 * geometriesChanged so the table re-lays the header out.
 */
#include "editor/FlexHeadingRows.h"

#include <QPainter>

namespace kt57 {

FlexHeadingRows::FlexHeadingRows(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // The sections are fixed labels: they cannot be clicked, moved or resized, and are never
    // highlighted.
    setSectionsClickable(false);
    setSectionsMovable(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setHighlightSections(false);
}

void FlexHeadingRows::setRowCount(int rows)
{
    // A negative count becomes 0. New rows start with no texts and not merging, and a header with
    // no rows is hidden.
    m_texts.resize(static_cast<std::size_t>(std::max(rows, 0)));
    m_mergeRows.resize(m_texts.size(), false);
    setVisible(rows > 0);
    updateGeometry();
    emit geometriesChanged();
    viewport()->update();
}

void FlexHeadingRows::setRowHeight(int pixels)
{
    m_rowHeight = pixels;
    updateGeometry();
    emit geometriesChanged();
}

int FlexHeadingRows::rowAt(int y) const
{
    // For example, with height 20, y 45 gives row 2. The y >= 0 test is needed because -5 / 20 is
    // also 0.
    const int row = y / m_rowHeight;
    return y >= 0 && row < rowCount() ? row : -1;
}

QString FlexHeadingRows::text(int row, int column) const
{
    // An out-of-range row or column reads as an empty string.
    if (row < 0 || row >= rowCount())
        return {};
    const auto& texts = m_texts[static_cast<std::size_t>(row)];
    return column >= 0 && column < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(column)]
                                                                  : QString();
}

void FlexHeadingRows::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0)
        return;
    auto& texts = m_texts[static_cast<std::size_t>(row)];
    // A row's texts grow on demand, so columns beyond the end read as empty.
    if (column >= static_cast<int>(texts.size()))
        texts.resize(static_cast<std::size_t>(column) + 1);
    texts[static_cast<std::size_t>(column)] = text;
    viewport()->update();
}

void FlexHeadingRows::setMergeRow(int row, bool merge)
{
    if (row < 0 || row >= rowCount())
        return;
    m_mergeRows[static_cast<std::size_t>(row)] = merge;
    viewport()->update();
}

// The rows' own height; the width is the columns' (the base class would measure every section's
// contents for it, which the table never uses).
QSize FlexHeadingRows::sizeHint() const
{
    // length() is the sections' total width.
    return {length(), rowCount() * m_rowHeight};
}

bool FlexHeadingRows::mergesWithNext(int row, int column) const
{
    // `row` must be in range, since the flag is indexed unchecked. Empty text never merges, so
    // blank headings stay separate cells.
    if (m_mergeCells == 0 || !m_mergeRows[static_cast<std::size_t>(row)])
        return false;
    const QString here = text(row, column);
    return !here.isEmpty() && here == text(row, column + 1);
}

void FlexHeadingRows::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().button());
    for (int row = 0; row < rowCount(); ++row) {
        for (int first = 0; first < count();) {
            int last = first;
            // Extends the span while each cell matches the next one, so a run of three equal texts
            // becomes one cell.
            while (last + 1 < count() && mergesWithNext(row, last))
                ++last;
            paintCell(painter, row, first, last);
            first = last + 1;
        }
    }
    painter.setPen(palette().color(QPalette::Mid));
    const int bottom = viewport()->height() - 1;
    painter.drawLine(0, bottom, viewport()->width(), bottom);
}

void FlexHeadingRows::paintCell(QPainter& painter, int row, int first, int last) const
{
    int left = 0;
    int right = 0;
    for (int column = first; column <= last; ++column) {
        // Hidden and zero-width columns add nothing. `left` takes the first visible section's
        // position, because right equals left until then.
        if (isSectionHidden(column) || sectionSize(column) == 0)
            continue;
        const int position = sectionViewportPosition(column);
        if (right == left)
            left = position;
        right = position + sectionSize(column);
    }
    // A span with no visible column is not drawn.
    if (right <= left)
        return;
    const QRect cell(left, row * m_rowHeight, right - left, m_rowHeight);
    if (m_gridLines) {
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    // A merged span shows the text of its first column, centred across the whole span.
    painter.drawText(cell, Qt::AlignCenter, text(row, first));
}

} // namespace kt57
