#pragma once
// The "Visible" dialog: one check box per switchable column group of the channel grid.

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;

namespace kt57 {

class VisibleDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 131241;

    // The boxes start checked from `itemVisible` (ITEM0..ITEM7).
    explicit VisibleDialog(const std::array<int, 8>& itemVisible, QWidget* parent = nullptr);

    // The check states as flags, 1 shown and 0 hidden.
    std::array<int, 8> itemVisible() const;
    QCheckBox* checkBox(int item) const { return m_boxes.at(static_cast<std::size_t>(item)); }
    QPushButton* okButton() const { return m_ok; }

signals:
    void helpRequested(int topic);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::array<QCheckBox*, 8> m_boxes{};
    QPushButton* m_ok;
};

} // namespace kt57
