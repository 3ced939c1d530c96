// F1 in the settings dialogs opens the topic of the dialog, or of the sheet's page on top.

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
    struct Case {
        const char* dialog;
        Run run;
        int page;  // -1: a dialog without pages
        QString heading;
    };
    const Case cases[] = {
        {"systemParameters", runSystemParametersDialog, -1, "Topic 131174 (0x20066)"},
        {"commonSheet", runCommonSheet, 0, "Topic 131264 (0x200C0)"},
        {"commonSheet", runCommonSheet, 1, "Topic 131265 (0x200C1)"},
        {"commonSheet", runCommonSheet, 2, "Topic 131266 (0x200C2)"},
        {"vfoSheet", runVfoSheet, 0, "Topic 131268 (0x200C4)"},
        {"vfoSheet", runVfoSheet, 1, "Topic 131269 (0x200C5)"},
    };
    for (const Case& c : cases) {
        test::DialogsWorld world;
        QString heading;
        test::whenDialogActive(QString::fromLatin1(c.dialog), [&](QWidget& dialog) {
            QWidget* target = QApplication::focusWidget();
            if (c.page >= 0) {
                test::showPage(dialog, c.page);
                target = dialog.findChild<QTabWidget*>()->currentWidget();
            }
            QTest::keyClick(target, Qt::Key_F1);
            for (QWidget* window : helpWindows())
                heading = textOf(window, "helpHeading");
            QTest::mouseClick(test::buttonOf(dialog, "cancel"), Qt::LeftButton);
        });
        AppContext app = world.context();
        c.run(nullptr, app);
        EXPECT_EQ(heading, c.heading) << c.dialog << c.page;
    }
}

} // namespace
} // namespace kt57
