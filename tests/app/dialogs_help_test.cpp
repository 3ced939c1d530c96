// F1 in the shell's dialogs, and the About box.

#include "support/gui/DialogsWorld.h"
#include "support/gui/HelpWindowFixture.h"

#include "app/AboutDialog.h"
#include "app/ConfigurationDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using HelpWindowTest = test::HelpWindowFixture;

// F1 is pressed on whatever the dialog has focused, and the page is read while the dialog is still
// open. Cancel then closes it so runConfigurationDialog returns.
TEST_F(HelpWindowTest, F1InTheConfigurationDialogOpensItsTopic)
{
    test::DialogsWorld world;
    QString page;
    test::whenDialogActive(QStringLiteral("configuration"), [&](QWidget& dialog) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        // Read inside the script, before Cancel, while the help window still shows the page opened
        // by F1.
        page = test::shownHelpPage();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    });
    AppContext app = world.context();
    runConfigurationDialog(nullptr, app);

    EXPECT_EQ(page, QStringLiteral("configuration.html"));
}

// The About box's labels are found by object name and their texts and fonts checked. F1 must open
// the contents page, index.html.
TEST_F(HelpWindowTest, AboutBoxShowsTheVersionAndF1OpensTheContents)
{
    QString version, region, product, title;
    QFont versionFont, productFont;
    QString helpPage;
    test::whenDialogActive(QStringLiteral("about"), [&](QWidget& dialog) {
        title = dialog.windowTitle();
        auto* versionLine = dialog.findChild<QLabel*>(QStringLiteral("versionLine"));
        auto* productLine = dialog.findChild<QLabel*>(QStringLiteral("productLine"));
        version = versionLine->text();
        versionFont = versionLine->font();
        region = dialog.findChild<QLabel*>(QStringLiteral("regionLabel"))->text();
        product = productLine->text();
        productFont = productLine->font();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        helpPage = test::shownHelpPage();
        // findChild with no name returns the first push button it finds, and clicking it closes
        // the About box so showAboutBox returns.
        QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
    });
    showAboutBox(nullptr);

    EXPECT_EQ(title, QStringLiteral("About"));
    EXPECT_EQ(version, QStringLiteral("KT57 Ver1.0.0w"));
    EXPECT_EQ(region, QStringLiteral("USA"));
    EXPECT_EQ(product, QStringLiteral("SKY-410 Programming Software"));
    EXPECT_EQ(versionFont.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(versionFont.pointSize(), 20);
    EXPECT_EQ(productFont.pointSize(), 10);
    EXPECT_EQ(helpPage, QStringLiteral("index.html"));
}

} // namespace
} // namespace kt57
