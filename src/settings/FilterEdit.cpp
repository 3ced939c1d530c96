/*
 * A line edit that stays read-only until editing starts, either by Enter or by a first typed
 * character that passes the filter. Editing ends by Enter, a double click or losing the focus,
 * each emitting entryPending, or by Escape, which restores m_remembered. Every switch of state
 * goes through setEditing, which also repaints the field through applyLook.
 */
#include "settings/FilterEdit.h"

#include <QApplication>
#include <QKeyEvent>

namespace kt57 {

CFilterEdit::CFilterEdit(EntryFilter filter, int maxLength, QWidget* parent)
    : QLineEdit(parent), m_filter(filter)
{
    setMaxLength(maxLength);
    // Starts in the showing state: read-only, with the showing palette applied.
    setEditing(false);
}

void CFilterEdit::showValue(const QString& text)
{
    setText(text);
    setEditing(false);
}

void CFilterEdit::setEditing(bool editing)
{
    m_editing = editing;
    setReadOnly(!editing);
    applyLook();
}

void CFilterEdit::startEditing()
{
    // Saved before anything is typed, so Escape can put back the value shown before editing.
    m_remembered = text();
    setEditing(true);
    // With everything selected, the first typed character replaces the old value instead of being
    // added to it.
    selectAll();
}

void CFilterEdit::stopEditing(bool pending)
{
    setEditing(false);
    if (pending)
        emit entryPending();
}

void CFilterEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_editing) {
            selectAll();
            stopEditing(true);
        } else {
            startEditing();
        }
        event->accept();
        return;
    }
    if (key == Qt::Key_Escape && m_editing) {
        setText(m_remembered);
        selectAll();
        stopEditing(false);
        event->accept();
        return;
    }
    // Keys that type no character (arrows, Delete, shortcuts) work as in any entry field.
    const QString typed = event->text();
    // Only the event's first character decides; an empty text gives 0, which counts as typing
    // nothing.
    const char16_t c = typed.isEmpty() ? 0 : typed.front().unicode();
    // Backspace counts as typing, so it too starts editing; other control characters and DEL do
    // not.
    const bool typesCharacter = c == u'\b' || (c >= 0x20 && c != 0x7F);
    // Ctrl and Alt combinations pass straight through even when they carry a character, so
    // shortcuts never start editing.
    if (!typesCharacter || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Only ASCII reaches the filter, which takes a char; 'é' (0xE9), for example, is dropped here.
    if (c > 0x7F || !passesFilter(m_filter, static_cast<char>(c))) {
        event->accept();  // dropped
        return;
    }
    if (!m_editing)
        startEditing();  // the character replaces the whole old value
    QLineEdit::keyPressEvent(event);
}

void CFilterEdit::focusOutEvent(QFocusEvent* event)
{
    if (m_editing) {
        deselect();
        stopEditing(true);
    }
    QLineEdit::focusOutEvent(event);
}

void CFilterEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_editing) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    selectAll();
    stopEditing(true);
}

void CFilterEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // Enabling or disabling moves between the disabled look and the other two, so the palette is
    // rebuilt.
    if (event->type() == QEvent::EnabledChange)
        applyLook();
}

// The looks come from the desktop's colours: text on the entry background while showing, on
// the tool-tip background while editing, grey text on the window background while disabled.
void CFilterEdit::applyLook()
{
    const QPalette desktop = QApplication::palette(this);
    QPalette look = desktop;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        look.setColor(group, QPalette::Text, desktop.color(group, QPalette::Text));
        look.setColor(group, QPalette::Base,
                      desktop.color(group, m_editing ? QPalette::ToolTipBase : QPalette::Base));
    }
    look.setColor(QPalette::Disabled, QPalette::Text, desktop.color(QPalette::Disabled, QPalette::Text));
    look.setColor(QPalette::Disabled, QPalette::Base, desktop.color(QPalette::Active, QPalette::Window));
    setPalette(look);
}

} // namespace kt57
