#pragma once
// Tests that open the help window: finds it, reads which page it shows, and closes it after
// each test.

#include <QApplication>
#include <QTextBrowser>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace kt57::test {

// The help windows on screen.
inline std::vector<QWidget*> helpWindows()
{
    std::vector<QWidget*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("help") && window->isVisible())
            found.push_back(window);
    return found;
}

inline QTextBrowser* helpBrowser(QWidget* window)
{
    return window->findChild<QTextBrowser*>(QStringLiteral("helpPage"));
}

// The file name of the page the one help window shows, e.g. "get-started.html"; empty when
// no help window or more than one is open.
inline QString shownHelpPage()
{
    const std::vector<QWidget*> windows = helpWindows();
    return windows.size() == 1 ? helpBrowser(windows[0])->source().fileName() : QString();
}

inline void closeHelpWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("help"))
            window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class HelpWindowFixture : public ::testing::Test {
protected:
    void TearDown() override { closeHelpWindows(); }
};

} // namespace kt57::test
