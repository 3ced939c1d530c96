#include "app/RawDataDialog.h"

#include "editor/CMSFlexGrid.h"
#include "model/ProgramState.h"
#include "model/RawDataText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QValidator>
#include <QVBoxLayout>

namespace kt57 {

namespace {

// The grid's widths are given in twips; startEdit divides its cell positions by kTwipsPerPixel to
// get pixels.
constexpr int kHeadingColumnTwips = 1000;
constexpr int kByteColumnTwips = 400;
constexpr int kCentreTop = 3;
constexpr int kVisibleRows = 16;

// Two hexadecimal digits, letters in lower case.
class HexByteValidator final : public QValidator {
public:
    using QValidator::QValidator;

    // Lower-cases first, then refuses non-ASCII characters and any character isRawHexCharacter
    // rejects; "A" becomes "a". The empty text is acceptable, and the editor's maximum length of 2
    // limits the count.
    State validate(QString& input, int&) const override
    {
        input = input.toLower();
        for (const QChar character : input)
            if (character.unicode() > 0x7F || !isRawHexCharacter(static_cast<char>(character.unicode())))
                return Invalid;
        return Acceptable;
    }
};

QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

// Row 0 is the heading row and rows past kRawImageRows hold the trailer, so only rows 1 to
// kRawImageRows map to bytes of the working copy.
bool isByteRow(int row)
{
    return row >= 1 && row <= kRawImageRows;
}

} // namespace

CRawDataDlg::CRawDataDlg(QWidget* parent, ImageData& data, const FileTrailer& trailer)
    : QDialog(parent), m_data(data), m_grid(new CMSFlexGrid(this)), m_editor(new QLineEdit(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("fileData"));
    setWindowTitle(QStringLiteral("File Data"));

    // Packs first so the copy reflects the channel table as edited now. m_data stays untouched
    // until accept copies m_working back.
    packImage(m_data);
    m_working = m_data.image;
    fillTable(trailer);

    m_editor->setObjectName(QStringLiteral("cellEditor"));
    m_editor->setMaxLength(2);
    m_editor->setValidator(new HexByteValidator(m_editor));
    m_editor->setAlignment(Qt::AlignCenter);
    m_editor->hide();
    m_editor->installEventFilter(this);

    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CRawDataDlg::accept);
    // A scrolled table would leave the editor over another cell.
    connect(m_grid, &CMSFlexGrid::Scroll, this, [this] {
        if (m_editing)
            m_grid->setFocus();
    });
    // Key presses reach the table, but mouse double-clicks arrive at its viewport, so both need
    // the filter.
    m_grid->table()->installEventFilter(this);
    m_grid->table()->viewport()->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_grid->setFocus();
}

// Column 0 and row 0 are headings. Image rows take their bytes through rawCellOffset, and the
// trailer row takes trailer bytes from column 1 onward, one per column.
void CRawDataDlg::fillTable(const FileTrailer& trailer)
{
    CMSFlexGrid& grid = *m_grid;
    grid.SetCols(kRawColumns);
    grid.SetFixedRows(1);
    grid.SetRows(kRawRows);
    grid.SetFixedCols(1);
    grid.SetColWidth(0, kHeadingColumnTwips);
    for (int col = 1; col < kRawColumns; ++col) {
        grid.SetColWidth(col, kByteColumnTwips);
        grid.SetTextMatrix(0, col, qText(rawColumnHeading(col)));
    }
    for (int col = 0; col < kRawColumns; ++col)
        grid.SetColAlignment(col, kCentreTop);
    for (int row = 1; row < kRawRows; ++row)
        grid.SetTextMatrix(row, 0, qText(rawRowHeading(row)));
    for (int row = 1; row <= kRawImageRows; ++row)
        for (int col = 1; col < kRawColumns; ++col)
            grid.SetTextMatrix(row, col, qText(rawByteText(m_working[rawCellOffset(row, col)])));
    for (std::size_t i = 0; i < trailer.size(); ++i)
        grid.SetTextMatrix(kRawTrailerRow, static_cast<int>(i) + 1, qText(rawByteText(trailer[i])));
    // The current cell starts at the first byte, past the heading row and column.
    grid.SetRow(1);
    grid.SetCol(1);

    // Every column in view, and 16 whole rows under the heading row.
    QTableWidget* table = grid.table();
    // Width is the frame on both sides, a vertical scroll bar and every column. Height is the
    // heading row plus kVisibleRows rows, plus the frame.
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < kRawColumns; ++col)
        width += table->columnWidth(col);
    const int rowHeight = table->verticalHeader()->defaultSectionSize();
    grid.setFixedSize(width, (kVisibleRows + 1) * rowHeight + 2 * table->frameWidth());
}

// OK is the default button, so Enter in the grid or the editor would otherwise close the dialog.
// Only a press while OK has focus commits. Clicking OK takes the focus first, and the editor's
// focus-out then stores any edit in progress before m_working is copied back.
void CRawDataDlg::accept()
{
    if (focusWidget() != m_ok)
        return;
    m_data.image = m_working;
    unpackImage(m_data);
    QDialog::accept();
}

bool CRawDataDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && m_editing) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Moving focus to the grid makes the editor lose focus, which runs finishEdit and
            // stores the byte.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_grid->setFocus();
                return true;
            }
            if (key == Qt::Key_Escape) {
                // The edit ends with the cell's old text, then the dialog closes as Cancel.
                m_editor->setText(m_grid->GetTextMatrix(m_editRow, m_editCol));
                m_grid->setFocus();
                reject();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            finishEdit();
        }
    } else if (watched == m_grid->table() && event->type() == QEvent::KeyPress) {
        // Keys gridKey does not take go on to the table's own handling.
        return gridKey(*static_cast<QKeyEvent*>(event)) || QDialog::eventFilter(watched, event);
    } else if (watched == m_grid->table()->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // Double-clicks on heading cells start nothing. Every double-click is consumed, so the
        // table never starts editing on its own.
        if (m_grid->GetMouseRow() >= m_grid->GetFixedRows() && m_grid->GetMouseCol() >= m_grid->GetFixedCols())
            startEdit(m_grid->GetText(), true);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Enter edits the current cell; a hexadecimal digit typed starts an edit with that digit.
// Other characters do nothing (they would otherwise move the cursor to a cell that starts so).
bool CRawDataDlg::gridKey(const QKeyEvent& key)
{
    // Returns false for non-printable keys, multi-character text and Ctrl combinations, so
    // navigation keys and shortcuts still work. Every other printable character is swallowed.
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        startEdit(m_grid->GetText(), true);
        return true;
    }
    const QString text = key.text();
    if (text.size() != 1 || !text.at(0).isPrint() || key.modifiers() & Qt::ControlModifier)
        return false;
    const QChar character = text.at(0);
    // Typing "B" starts an edit holding "b" with the cursor at its end and nothing selected, so a
    // following "7" makes "b7".
    if (character.unicode() <= 0x7F && isRawHexCharacter(static_cast<char>(character.unicode())))
        startEdit(text.toLower(), false);
    return true;
}

// The trailer row has no place in the working copy, so it is shown but not edited.
void CRawDataDlg::startEdit(const QString& text, bool selectAll)
{
    // The heading column and the trailer row are refused here, whatever key or click asked for the
    // edit.
    if (!isByteRow(m_grid->GetRow()) || m_grid->GetCol() < 1)
        return;
    m_editRow = m_grid->GetRow();
    m_editCol = m_grid->GetCol();
    // The editor is a child of the dialog, so the cell's position in the grid is mapped into
    // dialog coordinates. It is then widened by one pixel on every side to cover the cell's grid
    // lines.
    const QPoint gridOrigin = m_grid->mapTo(this, QPoint(0, 0));
    const QRect cell(gridOrigin.x() + m_grid->GetCellLeft() / kTwipsPerPixel,
                     gridOrigin.y() + m_grid->GetCellTop() / kTwipsPerPixel,
                     m_grid->GetCellWidth() / kTwipsPerPixel, m_grid->GetCellHeight() / kTwipsPerPixel);
    m_editor->setGeometry(cell.adjusted(-1, -1, 1, 1));
    m_editor->setText(text);
    m_editing = true;
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus();
    // The cursor goes to the end without a selection. After Enter or a double-click, the whole
    // text is then selected so that typing replaces it.
    m_editor->end(false);
    if (selectAll)
        m_editor->selectAll();
}

// The cell then shows what rawByteText makes of the stored byte, not the text exactly as typed.
void CRawDataDlg::finishEdit()
{
    m_editing = false;
    const std::uint8_t byte = rawCellByte(m_editor->text().toStdString());
    m_working[rawCellOffset(m_editRow, m_editCol)] = byte;
    // Every finished edit marks the data changed, even when the byte is the same.
    g_bDataChanged = 1;
    m_grid->SetTextMatrix(m_editRow, m_editCol, qText(rawByteText(byte)));
    m_editor->hide();
}

bool runRawDataDialog(QWidget* parent, Document& document)
{
    // Passes the program-wide file trailer, which is shown only. The undo step is recorded only
    // after OK, once accept has already written the image back and unpacked it.
    CRawDataDlg dialog(parent, document.data(), g_abFileTrailer);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    document.recordEdit("File Data");
    return true;
}

} // namespace kt57
