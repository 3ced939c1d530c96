#pragma once
// Help > About KT57...

class QWidget;

namespace kt57 {

void showAboutBox(QWidget* parent);

} // namespace kt57
