#pragma once
// CAlignValueDlg, the value slider: the technician sets a level from 0 to 255 by slider, by
// typing or with the arrow keys, and every new level goes to the radio at once. The caller has
// started the live setting and, afterwards, commits the chosen value or puts the old one back.

#include "model/AlignSliderRules.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace kt57 {

class CAlignValueDlg : public QDialog {
    Q_OBJECT
public:
    // `title` names the item; `send` is the item's live command.
    CAlignValueDlg(QWidget* parent, const QString& title, int value, AlignSliderValue::Send send);

    int value() const { return m_value.value(); }

    // OK and Enter: close with OK, or confirm a typed value and stay, by where the focus is.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sliderMoved();
    void confirmTyped(bool byLeaving);
    void showValue(int value);

    AlignSliderValue m_value;
    QLineEdit* m_edit;
    QSlider* m_slider;
    QPushButton* m_ok;
};

} // namespace kt57
