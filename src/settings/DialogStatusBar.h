#pragma once
// The status bar of a settings dialog: the focused control's help line, and its key hint in a
// pane sized for "[ Key Operation ]".

#include <QStatusBar>

#include <vector>

class QLabel;

namespace kt57 {

class CDialogStatusBar final : public QStatusBar {
public:
    // Starts with the blank help line.
    explicit CDialogStatusBar(QWidget* parent);

    // The help line of string `stringId` (a control's id); 0 for the blank one.
    void showHelpLine(int stringId);
    // Makes the help pane wide enough for the help line of each of `ids`, so that the dialog
    // keeps its size whichever control has the focus.
    void fitHelpLines(const std::vector<int>& ids);

private:
    QLabel* m_help;
    QLabel* m_key;
};

} // namespace kt57
