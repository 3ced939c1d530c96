/*
 * Runs each settings dialog in the fixture's world, with a script that whenDialogActive binds to
 * the dialog's object name. The script is registered before the run function is called, so it is
 * in place when the dialog opens. The run returns the dialog's OK result. The helpers below find a
 * dialog's controls, buttons and status panes by object name.
 */
#include "SettingsDialogTest.h"

#include "settings/FilterEdit.h"
#include "settings/PtSheetS.h"
#include "settings/SystemParametersDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace kt57::test {

void SettingsDialogTest::prepare(const std::function<void(SystemSettings&, ChannelTable&)>& edit)
{
    // Edits the decoded settings and channels, packs them into the image, then unpacks it again,
    // so data() holds the values as decoded from that image.
    edit(data().system, data().table);
    packImage(data());
    unpackImage(data());
}

bool SettingsDialogTest::runSystem(std::function<void(QWidget&)> script)
{
    whenDialogActive(QStringLiteral("systemParameters"), std::move(script));
    AppContext app = world.context();
    return runSystemParametersDialog(nullptr, app);
}

bool SettingsDialogTest::runCommon(std::function<void(QWidget&)> script)
{
    whenDialogActive(QStringLiteral("commonSheet"), std::move(script));
    AppContext app = world.context();
    return runCommonSheet(nullptr, app);
}

bool SettingsDialogTest::runVfo(std::function<void(QWidget&)> script)
{
    whenDialogActive(QStringLiteral("vfoSheet"), std::move(script));
    AppContext app = world.context();
    return runVfoSheet(nullptr, app);
}

QComboBox* listOf(QWidget& dialog, int id)
{
    // For example, id 4722 looks for "control4722"; if the dialog has no such combo box, the
    // result is null.
    return dialog.findChild<QComboBox*>(QStringLiteral("control%1").arg(id));
}

CFilterEdit* entryOf(QWidget& dialog, int id)
{
    return dialog.findChild<CFilterEdit*>(QStringLiteral("control%1").arg(id));
}

QPushButton* buttonOf(QWidget& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

QString helpPane(QWidget& dialog)
{
    // The label is used without a null check, so the dialog must have a child named helpPane.
    return dialog.findChild<QLabel*>(QStringLiteral("helpPane"))->text();
}

QString keyPane(QWidget& dialog)
{
    return dialog.findChild<QLabel*>(QStringLiteral("keyPane"))->text();
}

void showPage(QWidget& sheet, int index)
{
    // Setting the index directly changes the page just as a tab click does, without needing the
    // tab bar's position on screen.
    sheet.findChild<QTabWidget*>(QStringLiteral("pages"))->setCurrentIndex(index);
}

} // namespace kt57::test
