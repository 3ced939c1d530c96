#include "editor/CellEditBox.h"

#include "model/TagCode.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

namespace kt57 {

namespace {

// Whole texts (what a paste into the box makes): TAG text may hold any character the radio can
// show, letters turned to capitals; a frequency only digits, the point and space.
class EntryTextValidator : public QValidator {
public:
    EntryTextValidator(const EntryFilter& filter, QObject* parent) : QValidator(parent), m_filter(filter) {}

    State validate(QString& input, int&) const override
    {
        if (m_filter == EntryFilter::Tag)
            input = input.toUpper();
        for (const QChar c : input) {
            if (c.unicode() >= 0x80)
                return Invalid;
            const char ascii = static_cast<char>(c.unicode());
            const bool storable = ascii != '\b'
                && (m_filter == EntryFilter::Tag ? tagCharToCode(ascii) != kTagUnknownCode
                                                 : passesFilter(EntryFilter::Frequency, ascii));
            if (!storable)
                return Invalid;
        }
        return Acceptable;
    }

private:
    const EntryFilter& m_filter;   // the box's, which changes with each entry
};

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

CellEditBox::CellEditBox(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("cellEditBox"));
    setValidator(new EntryTextValidator(m_filter, this));
    hide();
}

void CellEditBox::prepare(EntryFilter filter, int maxLength, const QString& text)
{
    m_filter = filter;
    setMaxLength(maxLength);
    setText(text);
    selectAll();
}

void CellEditBox::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event)) {
        emit enterPressed();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        emit escapePressed();
        return;
    }
    // Each typed character must pass the filter; the underscore, for one, is refused in a TAG
    // even though the radio can show it.
    const QString text = event->text();
    const bool typed = text.size() == 1 && text.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed && (text.at(0).unicode() >= 0x80 || !passesFilter(m_filter, static_cast<char>(text.at(0).unicode()))))
        return;
    QLineEdit::keyPressEvent(event);
}

void CellEditBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit focusLost();
}

} // namespace kt57
