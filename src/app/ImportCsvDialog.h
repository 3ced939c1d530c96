#pragma once
// The Import CSV dialog: the channel list to import, and where its rows go: each to the channel
// its Location names, or one after another from a channel of the person's choice, for lists
// made for another radio.

#include "exchange/ChannelImport.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kt57 {

class ImportCsvDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImportCsvDialog(QWidget* parent = nullptr);

    QString fileName() const;
    ImportStart start() const;

private:
    void browse();
    void updateControls();

    QLineEdit* m_file;
    QRadioButton* m_byLocation;
    QRadioButton* m_fromChannel;
    QComboBox* m_group;
    QSpinBox* m_channel;
    QPushButton* m_ok = nullptr;
};

} // namespace kt57
