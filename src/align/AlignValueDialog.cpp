/*
 * Builds the value slider dialog and keeps its two inputs in step. A slider move, a Left or Right
 * arrow in the edit, and a confirmed typed value each go through m_value, and the value it returns
 * is written back to both the slider and the edit. The slider's signals are blocked during each
 * write-back, so setting the slider from code does not re-enter sliderMoved and call moveTo again.
 * Typed text is confirmed on a double-click, when focus leaves the edit, or through accept().
 */
#include "align/AlignValueDialog.h"

#include "model/SettingsPage.h"
#include "model/TextFormat.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace kt57 {

namespace {

constexpr int kSliderWidth = 360;
constexpr int kEditCharacters = 3;
constexpr int kValueEditId = 1235;  // the value edit's control and help-line id

QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

CAlignValueDlg::CAlignValueDlg(QWidget* parent, const QString& title, int value, AlignSliderValue::Send send)
    : QDialog(parent), m_value(value, std::move(send)), m_edit(new QLineEdit(this)), m_slider(new QSlider(Qt::Horizontal, this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("alignValue"));
    setWindowTitle(title);

    m_edit->setObjectName(QStringLiteral("value"));
    m_edit->setMaxLength(kEditCharacters);
    // Digits and spaces only, at most three characters; the edit itself does not limit the number
    // to the slider's range.
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), m_edit));
    m_edit->setAlignment(Qt::AlignRight);
    // Four digit widths plus a fixed margin, one digit more than the edit accepts.
    m_edit->setFixedWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    m_edit->setToolTip(qText(helpLine(kValueEditId).help));
    // Routes the edit's arrow keys, double-clicks and focus changes through eventFilter.
    m_edit->installEventFilter(this);

    m_slider->setObjectName(QStringLiteral("slider"));
    m_slider->setRange(AlignSliderValue::kMinimum, AlignSliderValue::kMaximum);
    m_slider->setTickPosition(QSlider::TicksAbove);
    m_slider->setTickInterval(AlignSliderValue::kTickFrequency);
    m_slider->setPageStep(AlignSliderValue::kPageSize);
    m_slider->setSingleStep(AlignSliderValue::kLineSize);
    m_slider->setMinimumWidth(kSliderWidth);
    // Set before the valueChanged connection, so the opening value does not run sliderMoved.
    m_slider->setValue(m_value.value());
    connect(m_slider, &QSlider::valueChanged, this, &CAlignValueDlg::sliderMoved);

    // The minimum label is padded to three characters, left-aligned, and the maximum label is
    // right-aligned, so each sits at its end of the slider.
    auto* minimum = new QLabel(qText(printfText("%-3d", AlignSliderValue::kMinimum)), this);
    auto* maximum = new QLabel(qText(printfText("%3d", AlignSliderValue::kMaximum)), this);
    maximum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    // As the default button, OK also receives Enter pressed in the edit; accept() then acts on
    // where the focus is.
    m_ok->setDefault(true);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(m_ok, &QPushButton::clicked, this, &CAlignValueDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CAlignValueDlg::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Value"), this), 0, 0);
    grid->addWidget(minimum, 0, 1);
    grid->addWidget(maximum, 0, 3);
    grid->addWidget(m_edit, 1, 0);
    grid->addWidget(m_slider, 1, 1, 1, 3);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    showValue(m_value.value());
    m_edit->setFocus();
}

void CAlignValueDlg::accept()
{
    const bool editFocused = focusWidget() == m_edit;
    // sliderOkRequest decides from three facts: OK has the focus, the edit has the focus, and the
    // focused edit holds text typed since it was last filled.
    switch (sliderOkRequest(focusWidget() == m_ok, editFocused, editFocused && m_edit->isModified())) {
    case SliderOk::Close:
        QDialog::accept();
        break;
    case SliderOk::ConfirmTyped:
        // Confirms the typed text and leaves the dialog open.
        confirmTyped(false);
        break;
    case SliderOk::Ignore:
        break;
    }
}

bool CAlignValueDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Right || key == Qt::Key_Left) {
                // Right steps by +1 and Left by -1. Returning true keeps the arrow keys from the
                // edit, so its cursor does not move.
                const int value = m_value.step(key == Qt::Key_Right ? 1 : -1);
                {
                    const QSignalBlocker quiet(m_slider);
                    m_slider->setValue(value);
                }
                showValue(value);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            // Only text typed since the edit was last filled is confirmed; showValue's setText
            // clears the modified flag.
            if (m_edit->isModified())
                confirmTyped(false);
            break;
        case QEvent::FocusOut:
            // Leaving the edit confirms with byLeaving set.
            if (m_edit->isModified())
                confirmTyped(true);
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A refused position springs back to the value the radio has.
void CAlignValueDlg::sliderMoved()
{
    const int value = m_value.moveTo(m_slider->value());
    {
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(value);
    }
    showValue(value);
    // The arrow keys, double-clicks and focus changes are handled only for the edit, so focus goes
    // back to it after a drag.
    m_edit->setFocus();
}

void CAlignValueDlg::confirmTyped(bool byLeaving)
{
    // Cleared first, so a FocusOut or double-click that arrives while confirm runs finds nothing
    // to confirm again.
    m_edit->setModified(false);
    const int value = m_value.confirm(m_edit->text().toStdString(), byLeaving, m_slider->value());
    {
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(value);
    }
    showValue(value);
}

void CAlignValueDlg::showValue(int value)
{
    // setText resets the edit's modified flag, so only text typed after this call counts as typed.
    m_edit->setText(qText(AlignSliderValue::text(value)));
}

} // namespace kt57
