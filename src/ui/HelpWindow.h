#pragma once
// The program's help: one window of ours that names the topic asked for (number and what it is
// about), standing in for the help file's viewer, which Linux does not have.

class QWidget;

namespace kt57 {

void showHelpTopic(QWidget* parent, int topic);
void showHelpContents(QWidget* parent);

} // namespace kt57
