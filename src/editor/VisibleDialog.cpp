/*
 * Shows eight check boxes for the channel grid's column groups, checked from the caller's flags,
 * and reads them back as 0/1 flags once the dialog closes. The key handler lets Enter toggle a
 * focused box and sends F1 as a help request with the dialog's fixed topic.
 */
#include "editor/VisibleDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt57 {

namespace {

// The order must match the flag array, since box i reads and writes flag i; the & marks each box's
// shortcut letter.
constexpr std::array<const char*, 8> kBoxTexts{
    "&Mode", "&TAG", "&Frequency", "&STEP", "&Clock Shift", "TA&G(Alphanumeric)", "S&KIP", "S&plit",
};

} // namespace

VisibleDialog::VisibleDialog(const std::array<int, 8>& itemVisible, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Visible"));
    auto* layout = new QVBoxLayout(this);
    for (std::size_t item = 0; item < m_boxes.size(); ++item) {
        m_boxes[item] = new QCheckBox(QString::fromLatin1(kBoxTexts[item]), this);
        // Any nonzero flag checks the box; itemVisible writes back only 0 or 1.
        m_boxes[item]->setChecked(itemVisible[item] != 0);
        layout->addWidget(m_boxes[item]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_ok->setDefault(true);
    m_ok->setFocus();
}

std::array<int, 8> VisibleDialog::itemVisible() const
{
    std::array<int, 8> flags{};
    for (std::size_t item = 0; item < m_boxes.size(); ++item)
        flags[item] = m_boxes[item]->isChecked() ? 1 : 0;
    return flags;
}

void VisibleDialog::keyPressEvent(QKeyEvent* event)
{
    // Keypad Enter carries KeypadModifier, which the mask ignores, so both Enter keys toggle; with
    // Shift or Ctrl held, or with focus on a button, the key goes to QDialog and the default OK
    // accepts.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on a check box flips it rather than closing the dialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (auto* box = qobject_cast<QCheckBox*>(focusWidget())) {
            box->toggle();
            return;
        }
    }
    if (event->key() == Qt::Key_F1) {
        emit helpRequested(kHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kt57
