#pragma once
// CAlignDlg, the Alignment dialog: one MR GROUP channel the radio is tuned to, and the
// adjustment items, read and written over the live link while the radio is in alignment mode.
// OK and the close box store the values in the image and take the radio out of alignment
// mode; Esc takes it out without storing anything.

#include "link/AlignData.h"
#include "model/Document.h"
#include "model/Prompts.h"

#include <QDialog>

#include <array>
#include <span>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kt57 {

class CAlignDlg : public QDialog {
    Q_OBJECT
public:
    // The radio is in alignment mode on `link`; `data` holds the image it was read into.
    // Tunes the radio to the first usable channel at once.
    CAlignDlg(QWidget* parent, ImageData& data, const AlignLink& link, Prompts& prompts);

    const CAlignData& alignData() const { return m_data; }

    void accept() override;  // OK
    void reject() override;  // Esc, or the program closing

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLabel* label = nullptr;
        QLabel* value = nullptr;       // measured and slider items
        QLineEdit* edit = nullptr;     // typed items
        QPushButton* adjust = nullptr;
        std::array<QWidget*, 4> widgets() const;  // null where the row has none
    };

    void buildChannelPanel(QGridLayout* layout);
    QGroupBox* buildGroup(const QString& title, std::span<const int> items);
    void buildItemRow(QGridLayout* layout, int item);
    void start();
    void changeChannel(int selection);
    void showChangeChannelError();
    void adjust(int item);
    void runSlider(int item);
    void commitTyped(int item, bool byLeaving);
    void commitFocusedEdit();
    void showValue(int item);
    void showAllValues();
    void showChannel();
    void enableModeRows();
    void showWaiting(int stringId);
    int typedItemOf(const QObject* watched) const;

    CAlignData m_data;
    Prompts& m_prompts;
    QComboBox* m_channel = nullptr;
    std::array<QLabel*, 6> m_channelValues{};
    std::array<Row, kAlignItemCount> m_rows{};
    QLabel* m_waiting = nullptr;
    bool m_ended = false;
};

} // namespace kt57
