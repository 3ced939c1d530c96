// F1 in the settings dialogs opens the help page of the dialog, or of the sheet's page on top.

#include "settings/support/SettingsDialogTest.h"
#include "support/gui/HelpWindowFixture.h"

#include "settings/PtSheetS.h"
#include "settings/SystemParametersDialog.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace kt57 {
namespace {

using SettingsHelpTest = test::HelpWindowFixture;

TEST_F(SettingsHelpTest, F1OpensTheTopicOfTheDialogOrOfThePageOnTop)
{
    using Run = std::function<bool(QWidget*, AppContext&)>;
    // One dialog run, the page brought to the top first, and the help page F1 must open.
    struct Case {
        const char* dialog;
        Run run;
        int page;  // -1: a dialog without pages
        QString helpPage;
    };
    const Case cases[] = {
        {"systemParameters", runSystemParametersDialog, -1, "system-parameters.html"},
        {"commonSheet", runCommonSheet, 0, "display-sound.html"},
        {"commonSheet", runCommonSheet, 1, "tx-rx.html"},
        {"commonSheet", runCommonSheet, 2, "key-set.html"},
        {"vfoSheet", runVfoSheet, 0, "vfo-a.html"},
        {"vfoSheet", runVfoSheet, 1, "vfo-b.html"},
    };
    for (const Case& c : cases) {
        // A new world for each case, so each dialog opens on the default state.
        test::DialogsWorld world;
        QString helpPage;
        test::whenDialogActive(QString::fromLatin1(c.dialog), [&](QWidget& dialog) {
            // A dialog without pages takes F1 at its focused widget; for a sheet, F1 goes to the
            // widget of the page just shown, so the topic follows that page.
            QWidget* target = QApplication::focusWidget();
            if (c.page >= 0) {
                test::showPage(dialog, c.page);
                target = dialog.findChild<QTabWidget*>()->currentWidget();
            }
            QTest::keyClick(target, Qt::Key_F1);
            // The shown page is read before Cancel closes the dialog.
            helpPage = test::shownHelpPage();
            QTest::mouseClick(test::buttonOf(dialog, "cancel"), Qt::LeftButton);
        });
        AppContext app = world.context();
        // The run's OK result is not checked; only the help page it recorded is.
        c.run(nullptr, app);
        EXPECT_EQ(helpPage, c.helpPage) << c.dialog << c.page;
    }
}

} // namespace
} // namespace kt57
