#pragma once
// CSettingsPage: the widgets of one settings page, a label and a control (drop-down list or
// entry field) per row, built from the page's rules. Every choice and commit goes to the rules,
// then every control shows the rules' values and enable states again.

#include "model/SettingsPage.h"

#include <QWidget>

#include <map>
#include <vector>

class QComboBox;
class QLabel;

namespace kt57 {

class CFilterEdit;

class CSettingsPage final : public QWidget {
    Q_OBJECT
public:
    CSettingsPage(SettingsPageRules& rules, bool enterOpensList, QWidget* parent = nullptr);

    // Shows every value, text and enable state as the rules have them now.
    void refresh();
    // The first control that can take the focus.
    QWidget* firstControl() const;
    // The ids of the controls shown.
    std::vector<int> shownControls() const;

signals:
    // Control `id` got the focus: its help line belongs in the status bar.
    void focusedControl(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addRow(const PageControl& control, int row);
    QComboBox* addList(const PageControl& control);
    CFilterEdit* addEntry(const PageControl& control);

    SettingsPageRules& m_rules;
    bool m_enterOpensList;
    std::map<int, QWidget*> m_controls;
    std::map<int, QLabel*> m_labels;
};

} // namespace kt57
