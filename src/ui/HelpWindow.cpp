/*
 * Shows the help pages stored in the program's Qt resources in one help window. showHelpTopic and
 * showHelpContents both go through helpWindow. It looks among the application's top-level windows
 * for an existing help window, creates one if there is none, attaches it to the active modal
 * dialog or else to the caller's top-level window, and brings it forward. The page is then loaded
 * by file name through helpPageUrl. The browser's own history drives the Back and Forward buttons,
 * and the window title follows the loaded page's title. Closing the window deletes it, so the next
 * request builds a fresh one.
 */
#include "ui/HelpWindow.h"

#include "ui/HelpTopics.h"

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace kt57 {
namespace {

class CHelpWindow final : public QWidget {
public:
    explicit CHelpWindow(QWidget* owner);

    void showPage(const std::string& page);

private:
    void followTitle();

    QTextBrowser* m_browser;
};

// Qt::Window makes it a separate window although the owner still owns it. WA_DeleteOnClose
// destroys it on close. Turning WA_QuitOnClose off keeps closing the help from counting toward
// quitting the application.
CHelpWindow::CHelpWindow(QWidget* owner) : QWidget(owner, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("help"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    m_browser->setObjectName(QStringLiteral("helpPage"));
    // Links between pages load inside the browser and join its history; external links are not
    // handed to the desktop's browser.
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    m_browser->document()->setDocumentMargin(12);

    auto* bar = new QToolBar(this);
    QStyle* style = this->style();
    QAction* back = bar->addAction(style->standardIcon(QStyle::SP_ArrowBack), tr("&Back"));
    QAction* forward = bar->addAction(style->standardIcon(QStyle::SP_ArrowForward), tr("&Forward"));
    QAction* contents = bar->addAction(style->standardIcon(QStyle::SP_DirHomeIcon), tr("&Contents"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    // Both buttons start disabled; the browser's backwardAvailable and forwardAvailable signals
    // enable them once there is history to move through.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    // Contents goes through showPage like any other navigation, so Back can return from it.
    connect(contents, &QAction::triggered, this, [this] { showPage(kContentsPage); });
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // sourceChanged fires after each navigation, including Back and Forward, so the title always
    // matches the shown page.
    connect(m_browser, &QTextBrowser::sourceChanged, this, &CHelpWindow::followTitle);

    // Ctrl+W, or Escape, closes the help as it closes a help viewer's window.
    auto* close = new QAction(this);
    // Starts from the platform's own Close bindings and adds Ctrl+W and Escape only where they are
    // missing, so no key is listed twice.
    QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)})
        if (!closeKeys.contains(key))
            closeKeys << key;
    close->setShortcuts(closeKeys);
    // The keys act only while the help window is the active window, not in the window behind it.
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);
    // A shortcut works only once its action belongs to a widget in the window.
    addAction(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    // Stretch 1 gives the browser all the spare height below the toolbar.
    layout->addWidget(m_browser, 1);
    resize(640, 560);
}

void CHelpWindow::showPage(const std::string& page)
{
    // Page names are relative, e.g. "vfo-a.html" becomes "qrc:/help/vfo-a.html".
    m_browser->setSource(QUrl(helpPageUrl(QString::fromStdString(page))));
}

void CHelpWindow::followTitle()
{
    const QString page = m_browser->documentTitle();
    // A page without a title leaves the plain program title.
    setWindowTitle(page.isEmpty() ? tr("KT57 Help") : tr("KT57 Help - %1").arg(page));
}

QWidget* topmost(QWidget* widget)
{
    // Climbs across window boundaries too, so a dialog's widget yields the main window above it. A
    // null widget returns null.
    while (widget && widget->parentWidget())
        widget = widget->parentWidget();
    return widget;
}

// The one help window, brought up in front of whatever the user works in. While a modal
// dialog is open it belongs to that dialog, or the dialog would keep the user from it.
CHelpWindow& helpWindow(QWidget* parent)
{
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = topmost(parent);
    CHelpWindow* window = nullptr;
    // Matches by type; the window is found even while it belongs to another owner.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<CHelpWindow*>(widget))
            window = found;
    if (!window)
        window = new CHelpWindow(owner);
    else if (window->parentWidget() != owner)
        window->setParent(owner, Qt::Window);
    // show, raise and activateWindow bring the window in front of the owner, whether it was just
    // created, reparented or behind another window.
    window->show();
    window->raise();
    window->activateWindow();
    return *window;
}

} // namespace

QString helpPageUrl(const QString& page)
{
    // The result is not checked against the resources; a missing page only shows up when the
    // browser loads it.
    return QStringLiteral("qrc:/help/") + page;
}

void showHelpTopic(QWidget* parent, int topic)
{
    // Unknown topics still open the window, at kNoPageForTopic.
    helpWindow(parent).showPage(helpPageFor(topic));
}

void showHelpContents(QWidget* parent)
{
    helpWindow(parent).showPage(kContentsPage);
}

} // namespace kt57
