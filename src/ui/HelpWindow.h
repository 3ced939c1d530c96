#pragma once
// The program's help: one window of ours that shows the help pages shipped with the program,
// at the page that answers a topic number, or at the contents.

#include <QString>

class QWidget;

namespace kt57 {

void showHelpTopic(QWidget* parent, int topic);
void showHelpContents(QWidget* parent);

// The address of a help page in the program's resources, e.g. "qrc:/help/index.html".
QString helpPageUrl(const QString& page);

} // namespace kt57
