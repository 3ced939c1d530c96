#include "editor/ChannelEditor.h"

#include "editor/CMSFlexGrid.h"
#include "editor/ChannelCellText.h"
#include "editor/ChannelGrid.h"
#include "editor/StepPickerDialog.h"
#include "model/ChannelPaste.h"
#include "model/ProgramState.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

#include <algorithm>

namespace kt57 {

namespace {

bool isTextColumn(int column)
{
    return column == ColumnTag || column == ColumnReceive || column == ColumnTransmit;
}

bool isEnter(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The character a key typed, if it typed one.
std::optional<QChar> typedCharacter(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return std::nullopt;
    return text.at(0);
}

// Whether `c` may start entry in `column`: the TAG filter for the TAG, the frequency filter for
// the frequencies.
bool startsEntry(QChar c, int column)
{
    if (!isTextColumn(column) || c.unicode() >= 0x80)
        return false;
    const EntryFilter filter = column == ColumnTag ? EntryFilter::Tag : EntryFilter::Frequency;
    return passesFilter(filter, static_cast<char>(c.unicode()));
}

} // namespace

ChannelEditor::ChannelEditor(AppContext& app, QWidget& view, CMSFlexGrid& grid, ChannelGrid& channels)
    : QObject(&view), m_app(app), m_view(view), m_grid(grid), m_channels(channels), m_box(new CellEditBox(&view))
{
    connect(m_box, &CellEditBox::enterPressed, this, [this] { m_grid.setFocus(); });
    connect(m_box, &CellEditBox::escapePressed, this, [this] {
        if (m_entry)
            m_entry->cancelled = true;
        m_grid.setFocus();
    });
    connect(m_box, &CellEditBox::focusLost, this, &ChannelEditor::commitEntry);
    // Scrolling the grid ends the entry; a new size or column width moves the box with its cell.
    connect(&m_grid, &CMSFlexGrid::Scroll, this, [this] {
        if (m_box->hasFocus())
            m_grid.setFocus();
    });
    connect(m_grid.table()->horizontalHeader(), &QHeaderView::sectionResized, this, &ChannelEditor::placeEditBox);
    m_grid.installEventFilter(this);
}

bool ChannelEditor::gridKeyPress(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int column = m_grid.GetCol();
    if (event.key() == Qt::Key_Space) {
        if (isTextColumn(column))
            startEntry(std::nullopt);
        else
            toggle();
        return true;
    }
    if (isEnter(event)) {
        if (isTextColumn(column))
            startEntry(std::nullopt);
        return true;
    }
    // Every other typed character is taken, so that it never moves the cursor as a search.
    const std::optional<QChar> typed = typedCharacter(event);
    if (!typed)
        return false;
    if (startsEntry(*typed, column))
        startEntry(typed);
    return true;
}

void ChannelEditor::gridDoubleClick()
{
    if (isTextColumn(m_grid.GetCol()))
        startEntry(std::nullopt);
    else
        toggle();
}

void ChannelEditor::copy()
{
    QString text = m_grid.GetClip();
    if (m_grid.GetCol() == ColumnChannel)
        text = QString::fromStdString(channelReferenceText(m_app.document.data().table.currentIndex));
    QGuiApplication::clipboard()->setText(text);
}

void ChannelEditor::paste()
{
    ImageData& data = m_app.document.data();
    const int column = m_grid.GetCol();
    const EditOutcome outcome =
        pasteText(data.table, data.system, data.table.currentIndex, column,
                  QGuiApplication::clipboard()->text().toStdString(), g_abItemVisible, m_app.prompts);
    const bool channelCopied = std::any_of(outcome.changed.begin(), outcome.changed.end(),
                                           [](const ChangedCell& cell) { return cell.column == kWholeRow; });
    apply(outcome, channelCopied ? kCopyChannelAction : kPasteAction);
}

void ChannelEditor::finishEntry()
{
    if (m_box->hasFocus())
        m_grid.setFocus();   // the focus leaving the box commits
    commitEntry();
}

bool ChannelEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_grid && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeEditBox();
    return QObject::eventFilter(watched, event);
}

void ChannelEditor::startEntry(std::optional<QChar> typed)
{
    const ChannelTable& table = m_app.document.data().table;
    const int index = table.currentIndex;
    const int column = m_grid.GetCol();
    const EntryStart start = entryStart(table, index, column);
    if (start.beep)
        m_app.prompts.beep();
    if (!start.allowed)
        return;

    const QString cellText = m_grid.GetText();
    m_entry = Entry{index, column, cellText};
    m_box->prepare(start.filter, start.maxLength, typed ? QString(*typed) : cellText);
    placeEditBox();
    m_box->show();
    m_box->raise();
    m_box->setFocus(Qt::OtherFocusReason);
    if (typed)
        m_box->end(false);   // typing goes on after the first character
}

// Every loss of the box's focus ends the entry. Escape, and a text left as the cell shows it,
// change nothing: an 8.33 kHz channel's name typed again would move it to the next channel.
void ChannelEditor::commitEntry()
{
    if (!m_entry)
        return;
    const Entry entry = *m_entry;
    m_entry.reset();
    const QString text = m_box->text();
    m_box->hide();
    if (entry.cancelled || text == entry.cellText)
        return;
    ImageData& data = m_app.document.data();
    apply(applyEnteredText(data.table, data.system, entry.index, entry.column, text.toStdString()),
          editActionName(entry.column));
}

// Over the current cell (the entry's), one pixel larger on every side.
void ChannelEditor::placeEditBox()
{
    if (!m_entry)
        return;
    QRect cell(m_grid.GetCellLeft() / kTwipsPerPixel, m_grid.GetCellTop() / kTwipsPerPixel,
               m_grid.GetCellWidth() / kTwipsPerPixel, m_grid.GetCellHeight() / kTwipsPerPixel);
    cell.translate(m_grid.mapTo(&m_view, QPoint(0, 0)));
    m_box->setGeometry(cell.adjusted(-1, -1, 1, 1));
}

void ChannelEditor::toggle()
{
    ImageData& data = m_app.document.data();
    const int column = m_grid.GetCol();
    const auto chooseStep = [this](int stepColumn, int current) {
        return StepPickerDialog::pick(stepColumn, current, &m_view, [this](int topic) { emit helpRequested(topic); });
    };
    apply(toggleOrChoose(data.table, data.system, data.table.currentIndex, column, chooseStep),
          editActionName(column));
}

void ChannelEditor::apply(const EditOutcome& outcome, const std::string& actionName)
{
    for (int beep = 0; beep < outcome.beeps; ++beep)
        m_app.prompts.beep();
    if (!outcome.applied)
        return;
    g_bDataChanged = 1;
    const ChannelTable& table = m_app.document.data().table;
    for (const ChangedCell& cell : outcome.changed) {
        const std::optional<int> row = rowOf(cell.index);
        if (!row)
            continue;
        if (cell.column == kWholeRow)
            m_channels.drawRow(table, cell.index, *row);
        else
            m_channels.redrawAfterChange(table, cell.index, *row, cell.column);
    }
    m_app.document.recordEdit(actionName);
}

// The grid row of table entry `index`, when its group is on show.
std::optional<int> ChannelEditor::rowOf(int index) const
{
    const ChannelTable& table = m_app.document.data().table;
    if (index < table.firstNumber - 1 || index > table.lastNumber - 1)
        return std::nullopt;
    return index - (table.firstNumber - 1) + kGridHeadingRows;
}

} // namespace kt57
