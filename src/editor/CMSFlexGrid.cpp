/*
 * Presents a QTableWidget as a grid whose row numbers count the heading rows first. The table body
 * holds only the non-heading rows, and the heading rows live in m_headings, which is installed as
 * the table's horizontal header. So row arguments are reduced by GetFixedRows() before they reach
 * the table and raised again on the way out, while column numbers pass through unchanged. Body
 * cells are made on demand by makeCell, which takes their flags from m_fixedCols and their
 * alignment from m_alignments. SetCols therefore has to come before SetColAlignment and
 * SetFixedCols. Pixel sizes are multiplied by kTwipsPerPixel, and keys and clicks are caught by an
 * event filter and sent out again as signals.
 */
#include "editor/CMSFlexGrid.h"

#include "editor/FlexHeadingRows.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kt57 {

namespace {

// Turns a code from 0 to 8 into an alignment, with value / 3 choosing the horizontal part and
// value % 3 the vertical part. For example, 4 gives centre-centre and 7 gives right-centre.
// Out-of-range codes are clamped first, so -1 gives left-top and 12 gives right-bottom.
Qt::Alignment qtAlignment(int alignment)
{
    static constexpr Qt::AlignmentFlag across[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag down[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    const int value = std::clamp(alignment, 0, 8);
    return across[value / 3] | down[value % 3];
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    // Ctrl+Shift gives 3 and Alt alone gives 4; Meta is ignored.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

CMSFlexGrid::CMSFlexGrid(QWidget* parent)
    : QWidget(parent), m_table(new QTableWidget(this)), m_headings(new FlexHeadingRows(m_table)),
      m_delegate(new FlexCellDelegate(m_table))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    // Giving the focus to the grid widget passes it on to the table.
    setFocusProxy(m_table);

    m_table->setHorizontalHeader(m_headings);
    m_table->verticalHeader()->hide();
    m_table->setItemDelegate(m_delegate);
    // The table never opens Qt's own cell editors.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setWordWrap(false);
    m_table->setCornerButtonEnabled(false);
    // Body rows and heading rows share one fixed height (the font height plus 4 pixels), so the
    // two stay lined up and cannot be resized.
    const int rowHeight = fontMetrics().height() + 4;
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_headings->setRowHeight(rowHeight);
    // The grid starts with no heading rows; SetFixedRows adds them.
    m_headings->setRowCount(0);

    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_headings->setContextMenuPolicy(Qt::CustomContextMenu);
    // Right-clicks on the body and on the headings come out as one signal, each mapped from its
    // own viewport to global coordinates.
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        emit contextMenuRequested(m_table->viewport()->mapToGlobal(position));
    });
    connect(m_headings, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        emit contextMenuRequested(m_headings->viewport()->mapToGlobal(position));
    });
    connect(m_table, &QTableWidget::currentCellChanged, this, [this] { emit RowColChange(); });
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });

    // Mouse presses reach the viewports rather than the table itself, so the filter is installed
    // on both viewports as well as on the table, which gets the keys.
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);
    m_headings->viewport()->installEventFilter(this);
}

int CMSFlexGrid::GetRows() const
{
    // With 2 heading rows and 100 body rows this returns 102.
    return m_table->rowCount() + GetFixedRows();
}

void CMSFlexGrid::SetRows(int rows)
{
    // A total no larger than the heading count leaves an empty body instead of a negative count.
    m_table->setRowCount(std::max(rows - GetFixedRows(), 0));
}

int CMSFlexGrid::GetCols() const
{
    return m_table->columnCount();
}

void CMSFlexGrid::SetCols(int cols)
{
    m_table->setColumnCount(std::max(cols, 0));
    // Keeps one alignment per column: new columns start at left-top, and shrinking drops the extra
    // entries.
    m_alignments.resize(static_cast<std::size_t>(GetCols()), qtAlignment(0));
}

int CMSFlexGrid::GetFixedRows() const
{
    return m_headings->rowCount();
}

void CMSFlexGrid::SetFixedRows(int rows)
{
    // The total is read before the heading count changes, so the total stays the same. For
    // example, 102 rows with 2 headings, after SetFixedRows(3), become 3 headings and 99 body
    // rows, with rows taken from the end of the body.
    const int total = GetRows();
    m_headings->setRowCount(std::max(rows, 0));
    SetRows(total);
}

void CMSFlexGrid::SetFixedCols(int cols)
{
    // Clamped to the current column count, so SetCols has to come first. Items that already exist
    // get new flags, and a cursor left in a fixed column is moved out of it.
    m_fixedCols = std::clamp(cols, 0, GetCols());
    m_delegate->setFixedCols(m_fixedCols);
    for (int row = 0; row < m_table->rowCount(); ++row)
        for (int col = 0; col < GetCols(); ++col)
            if (QTableWidgetItem* item = m_table->item(row, col))
                item->setFlags(cellFlags(col));
    if (m_table->currentColumn() < m_fixedCols)
        SetCol(m_fixedCols);
}

// Cells of the fixed columns are disabled, so neither mouse nor keys make them current.
Qt::ItemFlags CMSFlexGrid::cellFlags(int col) const
{
    return col < m_fixedCols ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

int CMSFlexGrid::GetColWidth(int col) const
{
    // Returns 0 for out-of-range and hidden columns. A 48-pixel column returns 720.
    if (col < 0 || col >= GetCols() || m_table->isColumnHidden(col))
        return 0;
    return m_table->columnWidth(col) * kTwipsPerPixel;
}

void CMSFlexGrid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= GetCols())
        return;
    // A width of 0 or less hides the column and keeps its old pixel width. Integer division rounds
    // down, so 1080 twips gives 72 pixels and 100 twips gives 6.
    m_table->setColumnHidden(col, twips <= 0);
    if (twips > 0)
        m_table->setColumnWidth(col, twips / kTwipsPerPixel);
}

void CMSFlexGrid::SetColAlignment(int col, int alignment)
{
    if (col < 0 || col >= GetCols())
        return;
    // The stored alignment is used by cells made later, and existing body cells of the column are
    // re-aligned now.
    m_alignments[static_cast<std::size_t>(col)] = qtAlignment(alignment);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (QTableWidgetItem* item = m_table->item(row, col))
            item->setTextAlignment(qtAlignment(alignment));
    }
}

void CMSFlexGrid::SetGridLinesFixed(int lines)
{
    m_headings->setGridLines(lines != 0);
}

void CMSFlexGrid::SetMergeCells(int mode)
{
    m_headings->setMergeCells(mode);
}

void CMSFlexGrid::SetMergeRow(int row, bool merge)
{
    m_headings->setMergeRow(row, merge);
}

int CMSFlexGrid::GetRow() const
{
    // With no current cell, currentRow is -1 and is treated as the first body row. For example,
    // with 2 heading rows the result is then 2.
    return std::max(m_table->currentRow(), 0) + GetFixedRows();
}

void CMSFlexGrid::SetRow(int row)
{
    // Heading rows and rows past the end are ignored, and the current column is kept.
    if (isFixedRow(row) || row >= GetRows())
        return;
    m_table->setCurrentCell(row - GetFixedRows(), GetCol(), cursorSelection());
}

int CMSFlexGrid::GetCol() const
{
    return std::max(m_table->currentColumn(), 0);
}

void CMSFlexGrid::SetCol(int col)
{
    // Refused when the body is empty, because there is then no cell to make current.
    if (col < m_fixedCols || col >= GetCols() || m_table->rowCount() == 0)
        return;
    m_table->setCurrentCell(GetRow() - GetFixedRows(), col, cursorSelection());
}

// The current cell is the selection. While drawing is off (a full refresh moves the cursor over
// every cell) only the cursor moves; the selection catches up when drawing resumes.
QItemSelectionModel::SelectionFlags CMSFlexGrid::cursorSelection() const
{
    return m_table->updatesEnabled() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

int CMSFlexGrid::GetRowSel() const
{
    // Returns the far end of the first selected range that holds the current row: its bottom when
    // the cursor is on its top row, otherwise its top. For example, with body rows 3..7 selected
    // and the cursor on 3, it returns 7 plus the heading count.
    const int row = m_table->currentRow();
    for (const QTableWidgetSelectionRange& range : m_table->selectedRanges()) {
        if (row >= range.topRow() && row <= range.bottomRow())
            return (row == range.topRow() ? range.bottomRow() : range.topRow()) + GetFixedRows();
    }
    return GetRow();
}

int CMSFlexGrid::GetColSel() const
{
    // Works the same way as GetRowSel, for columns, with no offset.
    const int col = m_table->currentColumn();
    for (const QTableWidgetSelectionRange& range : m_table->selectedRanges()) {
        if (col >= range.leftColumn() && col <= range.rightColumn())
            return col == range.leftColumn() ? range.rightColumn() : range.leftColumn();
    }
    return GetCol();
}

QString CMSFlexGrid::GetTextMatrix(int row, int col) const
{
    if (isFixedRow(row))
        return m_headings->text(row, col);
    const QTableWidgetItem* item = cell(row, col);
    // A body cell that was never made reads as an empty string.
    return item ? item->text() : QString();
}

void CMSFlexGrid::SetTextMatrix(int row, int col, const QString& text)
{
    if (isFixedRow(row)) {
        m_headings->setText(row, col, text);
        return;
    }
    // Cells outside the body are dropped without notice.
    if (QTableWidgetItem* item = makeCell(row, col))
        item->setText(text);
}

QString CMSFlexGrid::GetText() const
{
    return GetTextMatrix(GetRow(), GetCol());
}

QString CMSFlexGrid::GetClip() const
{
    // The rectangle between the cursor and the far ends of the selection, in either order. With
    // the cursor at (4,3) and the ends at (2,5), this gives rows 2..4 and columns 3..5: three
    // lines of three cells, with no trailing line break.
    const int top = std::min(GetRow(), GetRowSel());
    const int bottom = std::max(GetRow(), GetRowSel());
    const int left = std::min(GetCol(), GetColSel());
    const int right = std::max(GetCol(), GetColSel());
    QStringList rows;
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int col = left; col <= right; ++col)
            cells << GetTextMatrix(row, col);
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows.join(QLatin1Char('\r'));
}

CellColour CMSFlexGrid::GetCellForeColor() const
{
    const QTableWidgetItem* item = cell(GetRow(), GetCol());
    // A cell that was never made returns a default CellColour.
    return item ? cellColourFromData(item->data(kCellForeColorRole)) : CellColour{};
}

void CMSFlexGrid::SetCellForeColor(CellColour colour)
{
    if (QTableWidgetItem* item = makeCell(GetRow(), GetCol()))
        item->setData(kCellForeColorRole, cellColourData(colour));
}

void CMSFlexGrid::SetFocusRect(int shown)
{
    m_delegate->setFocusRect(shown != 0);
}

void CMSFlexGrid::SetRedraw(bool redraw)
{
    // When drawing is switched back on, the current cell is selected again, because
    // cursorSelection used NoUpdate while drawing was off.
    m_table->setUpdatesEnabled(redraw);
    m_headings->setUpdatesEnabled(redraw);
    if (redraw && m_table->currentIndex().isValid())
        m_table->setCurrentCell(m_table->currentRow(), m_table->currentColumn(), QItemSelectionModel::ClearAndSelect);
}

int CMSFlexGrid::GetCellLeft() const
{
    // The rectangle is in this widget's pixels and changes with scrolling; it is multiplied by 15
    // here. A 72-pixel-wide cell reports 1080.
    return currentCellRect().left() * kTwipsPerPixel;
}

int CMSFlexGrid::GetCellTop() const
{
    return currentCellRect().top() * kTwipsPerPixel;
}

int CMSFlexGrid::GetCellWidth() const
{
    return currentCellRect().width() * kTwipsPerPixel;
}

int CMSFlexGrid::GetCellHeight() const
{
    return currentCellRect().height() * kTwipsPerPixel;
}

bool CMSFlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // KeyDown is sent for every key, but KeyPress only when the first character of the text is
        // printable. The event is not consumed, so the table still handles the key.
        emit KeyDown(key->key(), shiftState(key->modifiers()));
        if (!key->text().isEmpty() && key->text().at(0).isPrint())
            emit KeyPress(key->text().at(0).unicode());
    }
    const bool click = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (click && watched == m_table->viewport()) {
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        const int tableRow = m_table->rowAt(position.y());
        // A click below the last body row records row -1; otherwise the body row is given grid
        // numbering. A click outside any column records column -1.
        m_mouseRow = tableRow < 0 ? -1 : tableRow + GetFixedRows();
        m_mouseCol = m_table->columnAt(position.x());
    }
    if (click && watched == m_headings->viewport()) {
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        m_mouseRow = m_headings->rowAt(position.y());
        m_mouseCol = m_headings->logicalIndexAt(position.x());
    }
    // Events always continue to their target.
    return QWidget::eventFilter(watched, event);
}

QTableWidgetItem* CMSFlexGrid::cell(int row, int col) const
{
    // A heading row becomes a negative table row, so no item is returned for it.
    return m_table->item(row - GetFixedRows(), col);
}

QTableWidgetItem* CMSFlexGrid::makeCell(int row, int col)
{
    const int tableRow = row - GetFixedRows();
    if (tableRow < 0 || tableRow >= m_table->rowCount() || col < 0 || col >= GetCols())
        return nullptr;
    if (QTableWidgetItem* item = m_table->item(tableRow, col))
        return item;
    // A new cell takes its flags and alignment from the settings in force now, and it is owned by
    // the table once it is set.
    auto* item = new QTableWidgetItem;
    item->setFlags(cellFlags(col));
    item->setTextAlignment(m_alignments[static_cast<std::size_t>(col)]);
    m_table->setItem(tableRow, col, item);
    return item;
}

QRect CMSFlexGrid::currentCellRect() const
{
    const int row = m_table->currentRow();
    const int col = m_table->currentColumn();
    // Uses viewport positions, so the result follows scrolling, and maps them into this widget for
    // laying an editor over the cell.
    const QPoint topLeft(m_table->columnViewportPosition(col), m_table->rowViewportPosition(row));
    return {m_table->viewport()->mapTo(this, topLeft), QSize(m_table->columnWidth(col), m_table->rowHeight(row))};
}

} // namespace kt57
