// The main window's menus, toolbar and status bar.

#include "MainFrame.h"

#include "CommandMasks.h"
#include "model/ProgramState.h"
#include "model/Strings.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace kt57 {

namespace {

// The Item submenu's checkable entries in menu order; entry i becomes command cmd::ItemFirst + i,
// so the order here must match the order of those consecutive ids.
const char* const kItemTexts[kItemCount] = {
    "Mode", "TAG", "Frequency", "STEP", "Clock Shift", "TAG(Alfanumeric)", "SKIP", "Split",
};

// The string of a command id: the status-bar prompt, then after a line break the tooltip.
void setPromptAndTooltip(QAction* action, int commandId)
{
    // The command id doubles as a string id. With no line break, indexOf gives -1 and left(-1)
    // returns the whole string, so everything becomes the status tip and the action keeps Qt's
    // default tooltip. "Create a new file\nNew" gives the status tip "Create a new file" and the
    // tooltip "New".
    const QString text = QString::fromStdString(loadString(commandId));
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
    action->setStatusTip(text.left(lineBreak));
    if (lineBreak >= 0)
        action->setToolTip(text.mid(lineBreak + 1));
}

} // namespace

// Each command is an action owned by the frame, carrying its id as data and registered in
// m_actions so that action(id) can find it.
QAction* CMainFrame::addCommand(int commandId, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setData(commandId);
    setPromptAndTooltip(action, commandId);
    addAction(action);  // its keys work while the menu bar is hidden or the toolbar off
    // A second call with the same id replaces the map entry, so action(id) would then return the
    // newer action while the older one stays in its menu.
    m_actions[commandId] = action;
    return action;
}

// Top-level menus compute their enable and check states just before they open, so the states need
// not be kept current while the menus are closed. The event filter lets the frame's eventFilter
// see the menu's events.
QMenu* CMainFrame::addMenu(const QString& title)
{
    QMenu* menu = menuBar()->addMenu(title);
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
    menu->installEventFilter(this);
    return menu;
}

// Must run before createToolBar, which sets icons on actions made here. The shortcut and checkable
// lines rely on action(id) finding commands that were added just before them.
void CMainFrame::createMenus()
{
    QMenu* file = addMenu(tr("&File"));
    file->addAction(addCommand(cmd::FileNew, tr("&New")));
    file->addAction(addCommand(cmd::FileOpen, tr("&Open...")));
    file->addAction(addCommand(cmd::FileOpenBackup, tr("Open &Backup...")));
    file->addAction(addCommand(cmd::FileSave, tr("&Save")));
    file->addAction(addCommand(cmd::FileSaveAs, tr("Save &As...")));
    file->addSeparator();
    file->addAction(addCommand(cmd::FileImportCsv, tr("&Import CSV...")));
    file->addAction(addCommand(cmd::FileExportCsv, tr("&Export CSV...")));
    file->addSeparator();
    file->addAction(addCommand(cmd::FilePrint, tr("&Print...")));
    file->addAction(addCommand(cmd::FilePrintPreview, tr("Print Pre&view")));
    file->addAction(addCommand(cmd::FilePrintSetup, tr("P&rint Setup...")));
    file->addSeparator();
    file->addAction(addCommand(cmd::FileConfigure, tr("&Configure")));
    file->addSeparator();
    file->addAction(addCommand(cmd::AppExit, tr("E&xit")));
    // Shortcuts are set after the commands exist because action() looks them up in m_actions.
    action(cmd::FileNew)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    action(cmd::FileOpen)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    action(cmd::FileSave)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    action(cmd::FilePrint)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));

    QMenu* edit = addMenu(tr("&Edit"));
    edit->addAction(addCommand(cmd::EditUndo, tr("&Undo")));
    edit->addAction(addCommand(cmd::EditRedo, tr("&Redo")));
    edit->addSeparator();
    edit->addAction(addCommand(cmd::EditCopy, tr("&Copy")));
    edit->addAction(addCommand(cmd::EditPaste, tr("&Paste")));
    // With setShortcuts the first key sequence is the primary one, and it is the one the menu
    // shows; the second is an extra key for the same command.
    action(cmd::EditCopy)->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    action(cmd::EditPaste)->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    action(cmd::EditUndo)->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    action(cmd::EditRedo)->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    QMenu* view = addMenu(tr("&View"));
    view->addAction(addCommand(cmd::ViewToolbar, tr("&Toolbar")));
    view->addAction(addCommand(cmd::ViewStatusBar, tr("&Status Bar")));
    // Made with QMenu::addMenu, so it stays under View rather than on the menu bar. It therefore
    // needs the state refresh and the event filter wired by hand, as addMenu does for the
    // top-level menus.
    QMenu* items = view->addMenu(tr("&Item"));
    connect(items, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
    items->installEventFilter(this);
    items->addAction(addCommand(cmd::ItemVisible, tr("&Visible")));
    items->addSeparator();
    // Items get consecutive ids: "Frequency" at index 2 is command ItemFirst + 2.
    for (int item = 0; item < kItemCount; ++item)
        items->addAction(addCommand(cmd::ItemFirst + item, QString::fromLatin1(kItemTexts[item])));
    // Only these commands and the item entries are checkable; ItemVisible is not made checkable.
    for (int id : {int(cmd::ViewToolbar), int(cmd::ViewStatusBar)})
        action(id)->setCheckable(true);
    for (int item = 0; item < kItemCount; ++item)
        action(cmd::ItemFirst + item)->setCheckable(true);

    QMenu* common = addMenu(tr("&Common"));
    common->addAction(addCommand(cmd::System, tr("&System")));
    common->addAction(addCommand(cmd::Common, tr("&Common")));
    common->addAction(addCommand(cmd::VfoAB, tr("&VFO A/B")));

    // Align is created in both modes so that action(cmd::Align) always finds it; only maintenance
    // mode gives it the Alignment menu.
    QAction* align = addCommand(cmd::Align, tr("&Align"));
    if (g_bMaintenanceMode)
        addMenu(tr("&Alignment"))->addAction(align);

    QMenu* radio = addMenu(tr("&Radio"));
    radio->addAction(addCommand(cmd::Upload, tr("&Upload")));
    radio->addAction(addCommand(cmd::Download, tr("&Download")));

    QMenu* help = addMenu(tr("&Help"));
    help->addAction(addCommand(cmd::HelpTopics, tr("&Help Topics")));
    help->addSeparator();
    help->addAction(addCommand(cmd::GetStarted, tr("&Get Started")));
    help->addAction(addCommand(cmd::CommonProblems, tr("&Common Problems")));
    help->addSeparator();
    help->addAction(addCommand(cmd::AppAbout, tr("&About KT57...")));

    // F10 opens the first menu, as the status bar's idle text promises, wherever the focus is.
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(menuKey);
    // setActiveAction on the bar's first action opens File, which always exists because it is the
    // first menu added. The action sits on the frame only, in no menu and outside m_actions.
    connect(menuKey, &QAction::triggered, this,
            [bar = menuBar()] { bar->setActiveAction(bar->actions().constFirst()); });

    // Context help lives only on the frame (no menu), so F1 is caught wherever the focus is in the
    // window.
    addCommand(cmd::ContextHelp, tr("Help"))->setShortcut(QKeySequence(Qt::Key_F1));
    // Shift+F1 would start context-help mode elsewhere; here it is taken and does nothing.
    addCommand(cmd::ShiftF1, QString())->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
}

// Icons are set on the same actions the menus hold, so the menu entries show them too.
// QIcon::fromTheme gives a null icon where the platform theme has no such name.
void CMainFrame::createToolBar()
{
    m_toolBar = new QToolBar(tr("Toolbar"), this);
    // QMainWindow::saveState and restoreState identify a toolbar by its object name.
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    QStyle* style = this->style();
    action(cmd::FileNew)->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    action(cmd::FileOpen)->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
    action(cmd::FileSave)->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    action(cmd::EditCopy)->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    action(cmd::EditPaste)->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));
    action(cmd::FilePrint)->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    // The toolbar's Download, Upload and Help buttons are separate commands with their own ids,
    // not the menus' actions.
    QAction* download = addCommand(cmd::ToolbarDownload, tr("Download"));
    download->setIcon(style->standardIcon(QStyle::SP_ArrowUp));
    QAction* upload = addCommand(cmd::ToolbarUpload, tr("Upload"));
    upload->setIcon(style->standardIcon(QStyle::SP_ArrowDown));
    QAction* helpButton = addCommand(cmd::ToolbarHelp, tr("Help Topics"));
    helpButton->setIcon(style->standardIcon(QStyle::SP_MessageBoxQuestion));

    m_toolBar->addAction(action(cmd::FileNew));
    m_toolBar->addAction(action(cmd::FileOpen));
    m_toolBar->addSeparator();
    m_toolBar->addAction(action(cmd::FileSave));
    m_toolBar->addSeparator();
    m_toolBar->addAction(action(cmd::EditCopy));
    m_toolBar->addAction(action(cmd::EditPaste));
    m_toolBar->addSeparator();
    m_toolBar->addAction(action(cmd::FilePrint));
    m_toolBar->addSeparator();
    m_toolBar->addAction(download);
    m_toolBar->addAction(upload);
    m_toolBar->addSeparator();
    m_toolBar->addAction(helpButton);
}

// The idle label's stretch of 1 takes the spare width. The permanent panes stack on the right in
// the order Caps, Num, Scroll, then the clock.
void CMainFrame::createStatusBar()
{
    QStatusBar* bar = statusBar();
    // The idle text sits under the prompts: a prompt hides it, and it returns when the prompt goes.
    bar->addWidget(new QLabel(QString::fromStdString(loadString(str::IdleMessage)), bar), 1);
    // Qt cannot read the state of the lock keys, so their panes carry their names, greyed.
    for (int id : {int(str::IndicatorCaps), int(str::IndicatorNum), int(str::IndicatorScroll)}) {
        auto* pane = new QLabel(QString::fromStdString(loadString(id)), bar);
        pane->setEnabled(false);
        bar->addPermanentWidget(pane);
    }
    // The clock pane starts with its string's text. Its minimum width is that of " 00:00 " in its
    // own font, so a time in that form fits without the pane resizing.
    m_clockPane = new QLabel(QString::fromStdString(loadString(str::ClockPane)), bar);
    const QFontMetrics metrics = m_clockPane->fontMetrics();
    m_clockPane->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral(" 00:00 ")));
    bar->addPermanentWidget(m_clockPane);
}

} // namespace kt57
