#pragma once
// The one-line edit box laid over a grid cell for in-place entry. Typed characters pass the
// entry's filter (TAG or frequency); letters turn upper case; pasted text must hold only
// characters the field can store. Enter, Escape and every loss of focus end the entry.

#include "model/ChannelEdits.h"

#include <QLineEdit>

namespace kt57 {

class CellEditBox : public QLineEdit {
    Q_OBJECT
public:
    explicit CellEditBox(QWidget* parent = nullptr);

    // Sets the filter, the text limit and the starting text, with all of it selected.
    void prepare(EntryFilter filter, int maxLength, const QString& text);

signals:
    void enterPressed();
    void escapePressed();
    // The focus went elsewhere; a menu or the box's own context menu opening does not count.
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    EntryFilter m_filter = EntryFilter::Tag;
};

} // namespace kt57
