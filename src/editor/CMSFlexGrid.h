#pragma once
// CMSFlexGrid: the grid control of the main view and the raw data dialog, over QTableWidget.
// It offers the grid operations the program uses, with the grid's conventions: rows and columns
// are 0-based and count the heading (fixed) rows first; sizes are twips, 15 to a screen pixel.

#include "editor/FlexCellDelegate.h"

#include <QItemSelectionModel>
#include <QString>
#include <QWidget>

#include <vector>

class QTableWidget;
class QTableWidgetItem;

namespace kt57 {

class FlexHeadingRows;

inline constexpr int kTwipsPerPixel = 15;

class CMSFlexGrid : public QWidget {
    Q_OBJECT
public:
    explicit CMSFlexGrid(QWidget* parent = nullptr);

    // Structure
    int GetRows() const;
    void SetRows(int rows);
    int GetCols() const;
    void SetCols(int cols);
    int GetFixedRows() const;
    void SetFixedRows(int rows);      // set before the rows get their texts
    int GetFixedCols() const { return m_fixedCols; }
    void SetFixedCols(int cols);      // drawn as headings; never the current cell
    int GetColWidth(int col) const;   // 0 for a hidden column
    void SetColWidth(int col, int twips);
    void SetColAlignment(int col, int alignment);  // 0..8: left/centre/right x top/centre/bottom
    void SetGridLinesFixed(int lines);
    void SetMergeCells(int mode);
    void SetMergeRow(int row, bool merge);   // merging applies to the heading rows

    // Cursor and selection
    int GetRow() const;
    void SetRow(int row);             // a heading row cannot become current and is refused
    int GetCol() const;
    void SetCol(int col);
    int GetRowSel() const;
    int GetColSel() const;
    int GetMouseRow() const { return m_mouseRow; }
    int GetMouseCol() const { return m_mouseCol; }

    // Contents
    QString GetTextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    QString GetText() const;          // the current cell
    QString GetClip() const;          // the selection: cells split by tabs, rows by carriage returns
    CellColour GetCellForeColor() const;
    void SetCellForeColor(CellColour colour);   // the current cell only

    // Painting
    void SetFocusRect(int shown);
    void SetRedraw(bool redraw);

    // Place of the current cell in the control, for an editor laid over it.
    int GetCellLeft() const;
    int GetCellTop() const;
    int GetCellWidth() const;
    int GetCellHeight() const;

    QTableWidget* table() const { return m_table; }

signals:
    void KeyPress(int character);
    void KeyDown(int key, int shift);   // shift: 1 Shift, 2 Ctrl, 4 Alt
    void RowColChange();
    void Scroll();
    void contextMenuRequested(const QPoint& globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidgetItem* cell(int row, int col) const;
    QTableWidgetItem* makeCell(int row, int col);
    QRect currentCellRect() const;
    QItemSelectionModel::SelectionFlags cursorSelection() const;
    bool isFixedRow(int row) const { return row < GetFixedRows(); }
    Qt::ItemFlags cellFlags(int col) const;

    QTableWidget* m_table;
    FlexHeadingRows* m_headings;
    FlexCellDelegate* m_delegate;
    std::vector<Qt::Alignment> m_alignments;
    int m_fixedCols = 0;
    int m_mouseRow = 0;
    int m_mouseCol = 0;
};

} // namespace kt57
