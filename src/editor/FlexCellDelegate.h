#pragma once
// Draws CMSFlexGrid's cells: the text colour a cell was given as a palette role, the focus
// rectangle only while the grid has it switched on, and the fixed columns as headings.

#include <QPalette>
#include <QStyledItemDelegate>

namespace kt57 {

// The item data role holding a cell's text colour as a palette group and role.
inline constexpr int kCellForeColorRole = Qt::UserRole + 1;

struct CellColour {
    QPalette::ColorGroup group = QPalette::Current;
    QPalette::ColorRole role = QPalette::Text;
};
QVariant cellColourData(CellColour colour);
CellColour cellColourFromData(const QVariant& data);

class FlexCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setFocusRect(bool shown) { m_focusRect = shown; }
    // The first `cols` columns are drawn as headings.
    void setFixedCols(int cols) { m_fixedCols = cols; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    bool m_focusRect = true;
    int m_fixedCols = 0;
};

} // namespace kt57
