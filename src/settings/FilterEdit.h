#pragma once
// CFilterEdit, the settings pages' one-line entry field: it lets only the characters of its
// filter through and has three looks. Showing (the committed value, read-only), editing (after
// the first character typed, or Enter; tool-tip background) and disabled. Enter, a double click
// or leaving the field ends editing with the text pending for the page to commit; Escape ends it
// with the value it had before.

#include "model/SettingsPage.h"

#include <QLineEdit>

namespace kt57 {

class CFilterEdit final : public QLineEdit {
    Q_OBJECT
public:
    CFilterEdit(EntryFilter filter, int maxLength, QWidget* parent = nullptr);

    // Shows a committed value.
    void showValue(const QString& text);
    bool isEditing() const { return m_editing; }

signals:
    // Editing ended by Enter, a double click or leaving the field: the text is pending, for the
    // page to commit (and show again through showValue).
    void entryPending();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setEditing(bool editing);
    void startEditing();
    void stopEditing(bool pending);
    void applyLook();

    EntryFilter m_filter;
    bool m_editing = false;
    QString m_remembered;  // the text before editing, for Escape
};

} // namespace kt57
