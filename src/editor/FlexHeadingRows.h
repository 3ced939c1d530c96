#pragma once
// The heading rows of CMSFlexGrid: the grid's fixed rows, drawn in the place of the column
// header so that they never scroll vertically and can never become the current cell.
// Adjacent cells of a merging row with equal text are drawn as one cell.

#include <QHeaderView>
#include <QString>

#include <vector>

namespace kt57 {

class FlexHeadingRows : public QHeaderView {
public:
    explicit FlexHeadingRows(QWidget* parent = nullptr);

    int rowCount() const { return static_cast<int>(m_texts.size()); }
    void setRowCount(int rows);
    void setRowHeight(int pixels);
    // The heading row under a y position of the header's viewport, -1 for none.
    int rowAt(int y) const;

    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);

    void setMergeCells(int mode) { m_mergeCells = mode; viewport()->update(); }
    void setMergeRow(int row, bool merge);
    void setGridLines(bool shown) { m_gridLines = shown; viewport()->update(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool mergesWithNext(int row, int column) const;
    void paintCell(QPainter& painter, int row, int first, int last) const;

    std::vector<std::vector<QString>> m_texts;
    std::vector<bool> m_mergeRows;
    int m_mergeCells = 0;
    bool m_gridLines = true;
    int m_rowHeight = 20;
};

} // namespace kt57
