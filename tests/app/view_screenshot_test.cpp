// Renders the main window with the built-in image to a PNG, offscreen: the picture of the
// program for its README. The file is $KT57_SCREENSHOT, or main-window.png in the working folder.

#include "app/MainFrame.h"
#include "editor/MainView.h"
#include "model/ProgramState.h"

#include "support/gui/DialogsWorld.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

TEST(MainWindowScreenshot, RendersTheDefaultImage)
{
    const QString path = qEnvironmentVariableIsEmpty("KT57_SCREENSHOT") ? QStringLiteral("main-window.png")
                                                                         : qEnvironmentVariable("KT57_SCREENSHOT");
    test::DialogsWorld world;
    AppContext context = world.context();
    g_strPrinterName = "Office Laser";
    CMainFrame frame(context);
    frame.updateAllViews();
    frame.show();
    frame.view()->setFocus();
    QApplication::processEvents();

    ASSERT_TRUE(frame.grab().save(path, "PNG")) << path.toStdString();
    const QImage saved(path);
    EXPECT_EQ(saved.size(), frame.size() * frame.devicePixelRatio());
}

} // namespace
} // namespace kt57
