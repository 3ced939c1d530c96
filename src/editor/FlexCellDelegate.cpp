/*
 * Carries a cell's text colour through the item model as one packed int, and the delegate turns it
 * back into a palette brush when the cell is drawn. Fixed columns are then restyled as headings,
 * which overrides any cell colour.
 */
#include "editor/FlexCellDelegate.h"

namespace kt57 {

QVariant cellColourData(CellColour colour)
{
    // The group goes above bit 8 and the role in the low byte; for example, Disabled (1) and Text
    // (6) give 262.
    return static_cast<int>(colour.group) << 8 | static_cast<int>(colour.role);
}

CellColour cellColourFromData(const QVariant& data)
{
    // A cell with no colour gets the defaults, Current and Text.
    if (!data.isValid())
        return {};
    const int packed = data.toInt();
    return {static_cast<QPalette::ColorGroup>(packed >> 8), static_cast<QPalette::ColorRole>(packed & 0xff)};
}

void FlexCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant colour = index.data(kCellForeColorRole);
    if (colour.isValid()) {
        const CellColour cell = cellColourFromData(colour);
        option->palette.setBrush(QPalette::Text, option->palette.brush(cell.group, cell.role));
    }
    // With the focus rectangle off, no cell is drawn as focused.
    if (!m_focusRect)
        option->state &= ~QStyle::State_HasFocus;
    if (index.column() < m_fixedCols) {
        option->backgroundBrush = option->palette.button();
        option->palette.setBrush(QPalette::Text, option->palette.brush(QPalette::Active, QPalette::ButtonText));
        option->state |= QStyle::State_Enabled;
        // Heading cells never look selected or focused.
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    }
}

} // namespace kt57
