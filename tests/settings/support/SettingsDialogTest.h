#pragma once
// The settings dialogs' tests: a program context on the built-in image, each dialog run with a
// script, and the dialogs' parts found by name.

#include "support/gui/DialogsWorld.h"

#include "model/Document.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>

class QComboBox;
class QPushButton;

namespace kt57 {
class CFilterEdit;
}

namespace kt57::test {

class SettingsDialogTest : public ::testing::Test {
protected:
    ImageData& data() { return world.document.data(); }
    // Edits the settings and channels, then packs them into the image the dialogs open on.
    void prepare(const std::function<void(SystemSettings&, ChannelTable&)>& edit);

    // Each runs its dialog with `script` driving it (the script ends by closing it); true when
    // it closed with OK.
    bool runSystem(std::function<void(QWidget&)> script);
    bool runCommon(std::function<void(QWidget&)> script);
    bool runVfo(std::function<void(QWidget&)> script);

    DialogsWorld world;
};

QComboBox* listOf(QWidget& dialog, int id);
CFilterEdit* entryOf(QWidget& dialog, int id);
QPushButton* buttonOf(QWidget& dialog, const char* name);
// The status bar's panes: the help line and the key hint.
QString helpPane(QWidget& dialog);
QString keyPane(QWidget& dialog);
// Shows page `index` of a sheet, as a click on its tab does.
void showPage(QWidget& sheet, int index);

} // namespace kt57::test
