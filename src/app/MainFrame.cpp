/*
 * Runs the program's main window around the channel view. Its menu and toolbar actions are wired
 * to the document, the view and the program's dialogs. The window's outer size is read from the
 * settings at start and written back when the window is destroyed. A one-second timer re-evaluates
 * every command's enabled and checked state and the clock pane. The document reports changes
 * through titleChanged, updateAllViews, imageRestored and historyChanged, which update the
 * caption, the view or Undo/Redo. Closing goes through closeEvent, which commits the open entry
 * and asks about saving unless closeWithoutQuestions has cleared m_askBeforeClosing.
 */
#include "MainFrame.h"

#include "AboutDialog.h"
#include "AlignCommand.h"
#include "CommandMasks.h"
#include "ConfigurationDialog.h"
#include "RawDataDialog.h"
#include "ui/HelpRequests.h"
#include "ui/HelpWindow.h"
#include "StatusClock.h"
#include "TransferDialog.h"
#include "config/DataFolder.h"
#include "editor/CMSFlexGrid.h"
#include "editor/MainView.h"
#include "model/ProgramState.h"
#include "model/Strings.h"
#include "print/ReportPrinting.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>
#include <QTime>
#include <QToolBar>

namespace kt57 {

namespace {

// Interval of the timer that refreshes command states and the clock pane.
constexpr int kTimerIntervalMs = 1000;
// How often a close that waits for open dialogs to go looks again.
constexpr int kDismissRetryMs = 50;

// In maintenance mode the caption uses the first line of the document template string in place of
// the frame title.
QString frameTitle()
{
    if (!g_bMaintenanceMode)
        return QString::fromStdString(loadString(str::FrameTitle));
    // The document template's first field
    return QString::fromStdString(loadString(str::DocumentTemplate)).section(QLatin1Char('\n'), 0, 0);
}

// Each action carries its command id in its data. A null action, or one without numeric data,
// gives 0, which eventFilter treats as no command.
int commandOf(const QAction* action)
{
    return action ? action->data().toInt() : 0;
}

} // namespace

CMainFrame::CMainFrame(AppContext& app, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_view(new RAZ57Izad(app, this)),
      m_printing(new ReportPrinting(app, this))
{
    setCentralWidget(m_view);
    createMenus();
    createToolBar();
    createStatusBar();
    // connectCommands and updateCommandStates find actions with action(), so they run only after
    // the menus and toolbar exist.
    connectCommands();
    placeWindow();
    updateCaption();

    connect(&m_timer, &QTimer::timeout, this, [this] {
        updateCommandStates();
        updateClock();
    });
    m_timer.start(kTimerIntervalMs);
    // The first refresh runs now rather than a second later, so the window never shows stale
    // states or an empty clock pane.
    updateCommandStates();
    updateClock();
}

CMainFrame::~CMainFrame()
{
    m_timer.stop();
    // The outer size, frame included, is saved so placeWindow can restore it on the next start.
    const QSize outer = frameGeometry().size();
    m_app.settings.writeAll(WindowSize{outer.width(), outer.height()});
}

// Returns null for an id with no action. Callers in this class use the result directly, so every
// id they pass must have an action.
QAction* CMainFrame::action(int commandId) const
{
    const auto found = m_actions.find(commandId);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::placeWindow()
{
    // The stored outer size is applied here as the client size; showEvent corrects for the frame
    // once the frame's size is known.
    const WindowSize size = m_app.settings.readWindowSize();
    m_outerSize = QSize(size.cx, size.cy);
    setMinimumSize(kMinWindowWidth, kMinWindowHeight);
    resize(m_outerSize);
    centre();
}

// The settings hold the outer size, frame included; the frame's size is known once shown.
void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show adjusts the size, so a later show keeps whatever size the window has by
    // then.
    if (m_placed)
        return;
    m_placed = true;
    // The frame's thickness is the outer size minus the client size, never negative. Example: a
    // stored 800x600 with a 10x30 frame resizes the client to 790x570, bringing the outer size
    // back to 800x600.
    const QSize frame = (frameGeometry().size() - size()).expandedTo(QSize(0, 0));
    // With no frame reported, the size set in placeWindow stands.
    if (frame == QSize(0, 0))
        return;
    setMinimumSize(QSize(kMinWindowWidth, kMinWindowHeight) - frame);
    resize(m_outerSize - frame);
    centre();
}

// A window manager keeps the window at its minimum size; where none does, or one ignores the
// hint, the window grows back to it rather than clip the header and the status bar.
void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The grow is posted through a zero timer instead of resizing inside the resize handler
    // itself.
    if (size().expandedTo(minimumSize()) != size())
        QTimer::singleShot(0, this, [this] { resize(size().expandedTo(minimumSize())); });
}

void CMainFrame::centre()
{
    if (const QScreen* screen = this->screen()) {
        // The rectangle uses the outer size, so the whole window, frame included, is centred in
        // the screen's available area.
        QRect placed(QPoint(0, 0), frameGeometry().size());
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
}

void CMainFrame::connectCommands()
{
    // Connected before the other handlers because Qt calls slots in connection order, so the entry
    // is committed before each command runs.
    finishEntryBeforeImageCommands();
    connectDocumentCommands();
    connectViewCommands();
    connectRadioCommands();
    connectMaintenanceCommands();
    connectHelpCommands();
    connectSettingsCommands();
    connectPrintCommands();
    connectExchangeCommands();
}

// A command that saves, sends, prints, replaces or reads the image as bytes takes an open
// in-place entry with it: the entry is committed before the command's own handler runs.
void CMainFrame::finishEntryBeforeImageCommands()
{
    for (int id : {int(cmd::FileNew), int(cmd::FileOpen), int(cmd::FileOpenBackup), int(cmd::FileSave),
                   int(cmd::FileSaveAs), int(cmd::FilePrint), int(cmd::FilePrintPreview), int(cmd::FileImportCsv),
                   int(cmd::FileExportCsv), int(cmd::Upload), int(cmd::Download),
                   int(cmd::ToolbarUpload), int(cmd::ToolbarDownload), int(cmd::System), int(cmd::Common),
                   int(cmd::VfoAB), int(cmd::Align)})
        connect(action(id), &QAction::triggered, m_view, &RAZ57Izad::finishEntry);
}

void CMainFrame::connectDocumentCommands()
{
    Document& document = m_app.document;
    // Document commands call the Document directly; each captures the reference, which lives in
    // m_app for the frame's lifetime.
    connect(action(cmd::FileNew), &QAction::triggered, this, [&document] { document.OnFileNew(); });
    connect(action(cmd::FileOpen), &QAction::triggered, this, [&document] { document.OnFileOpen(); });
    connect(action(cmd::FileOpenBackup), &QAction::triggered, this, [&document] {
        const std::filesystem::path folder = backupFolder();
        std::error_code ignored;  // without it the dialog starts where it can
        std::filesystem::create_directories(folder, ignored);
        document.OnFileOpenIn(folder.string());
    });
    connect(action(cmd::FileSave), &QAction::triggered, this, [&document] { document.OnFileSave(); });
    connect(action(cmd::FileSaveAs), &QAction::triggered, this,
            [&document] { document.OnFileSaveAs(); });
    connect(action(cmd::FileConfigure), &QAction::triggered, this, &CMainFrame::runConfigure);
    // Exit goes through close(), so closeEvent's entry commit and save question apply to it.
    connect(action(cmd::AppExit), &QAction::triggered, this, &QWidget::close);
}

void CMainFrame::connectViewCommands()
{
    connect(action(cmd::EditCopy), &QAction::triggered, this, &CMainFrame::routeCopy);
    connect(action(cmd::EditPaste), &QAction::triggered, this, &CMainFrame::routePaste);
    connect(action(cmd::EditUndo), &QAction::triggered, this, &CMainFrame::routeUndo);
    connect(action(cmd::EditRedo), &QAction::triggered, this, &CMainFrame::routeRedo);
    // The view's own copy and paste requests take the same route as the menu commands.
    connect(m_view, &RAZ57Izad::copyRequested, this, &CMainFrame::routeCopy);
    connect(m_view, &RAZ57Izad::pasteRequested, this, &CMainFrame::routePaste);

    // These toggles set visibility from the checked state; updateCommandStates reads the widgets
    // back so the check marks stay true.
    connect(action(cmd::ViewToolbar), &QAction::triggered, m_toolBar, &QWidget::setVisible);
    connect(action(cmd::ViewStatusBar), &QAction::triggered, statusBar(), &QWidget::setVisible);
    connect(action(cmd::ItemVisible), &QAction::triggered, this, &CMainFrame::showColumnDialog);
    for (int item = 0; item < kItemCount; ++item) {
        connect(action(cmd::ItemFirst + item), &QAction::triggered, this, [this, item] {
            m_view->toggleItem(item);
            // Refreshing at once makes the item's check mark follow the toggle instead of waiting
            // for the next timer tick.
            updateCommandStates();
        });
    }
}

void CMainFrame::connectRadioCommands()
{
    const auto transfer = [this](TransferKind kind) {
        runTransferCommand(this, kind, m_app);
        // The view is redrawn from the document after every transfer, whatever its outcome.
        m_view->OnUpdate();
    };
    for (int id : {int(cmd::Upload), int(cmd::ToolbarUpload)})
        connect(action(id), &QAction::triggered, this, [transfer] { transfer(TransferKind::Upload); });
    for (int id : {int(cmd::Download), int(cmd::ToolbarDownload)})
        connect(action(id), &QAction::triggered, this, [transfer] { transfer(TransferKind::Download); });
}

void CMainFrame::connectMaintenanceCommands()
{
    // Align and the Shift+F9 raw-data shortcut exist only in maintenance mode. The mode is settled
    // before the frame is built, so this is decided once.
    if (!g_bMaintenanceMode)
        return;
    const auto refreshView = [this] { m_view->OnUpdate(); };
    connect(action(cmd::Align), &QAction::triggered, this, [this, refreshView] {
        runAlignCommand(this, m_app, refreshView);
        updateCommandStates();
    });
    // The shortcut belongs to the frame, so it works while the main window is active.
    auto* rawData = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9), this);
    connect(rawData, &QShortcut::activated, this, [this] {
        m_view->finishEntry();  // the dialog shows the image as bytes
        // The dialog works on the document directly, so the view is redrawn and the states
        // refreshed after it closes.
        runRawDataDialog(this, m_app.document);
        m_view->OnUpdate();
        updateCommandStates();
    });
}

void CMainFrame::connectHelpCommands()
{
    for (int id : {int(cmd::HelpTopics), int(cmd::ToolbarHelp)})
        connect(action(id), &QAction::triggered, this, [this] { showHelpContents(this); });
    for (int id : {int(cmd::GetStarted), int(cmd::CommonProblems)})
        connect(action(id), &QAction::triggered, this,
                [this, id] { requestHelp(commandHelpTopic(id)); });
    connect(action(cmd::AppAbout), &QAction::triggered, this, [this] { showAboutBox(this); });
    connect(action(cmd::ContextHelp), &QAction::triggered, this, &CMainFrame::contextHelp);
    connect(m_view, &RAZ57Izad::helpRequested, this, &CMainFrame::requestHelp);
}

void CMainFrame::updateCommandStates()
{
    for (const auto& [id, command] : m_actions)
        command->setEnabled(isCommandEnabled(id, g_bMaintenanceMode != 0));
    action(cmd::ViewToolbar)->setChecked(!m_toolBar->isHidden());
    action(cmd::ViewStatusBar)->setChecked(!statusBar()->isHidden());
    for (int item = 0; item < kItemCount; ++item)
        action(cmd::ItemFirst + item)->setChecked(g_abItemVisible[item] != 0);
    updateUndoRedo();
}

// Undo and Redo name the action they take back or do again, and are greyed without one.
void CMainFrame::updateUndoRedo()
{
    const EditHistory& history = m_app.document.history();
    const auto named = [](const QString& command, const std::string& name) {
        // Example: an undo name of "Paste" gives "&Undo Paste"; an empty name leaves "&Undo".
        return name.empty() ? command : command + QLatin1Char(' ') + QString::fromStdString(name);
    };
    action(cmd::EditUndo)->setEnabled(history.canUndo());
    action(cmd::EditUndo)->setText(named(tr("&Undo"), history.undoName()));
    action(cmd::EditRedo)->setEnabled(history.canRedo());
    action(cmd::EditRedo)->setText(named(tr("&Redo"), history.redoName()));
}

void CMainFrame::updateClock()
{
    const QTime now = QTime::currentTime();
    m_clockPane->setText(QString::fromStdString(clockPaneText(now.hour(), now.minute())));
}

void CMainFrame::updateCaption()
{
    // The caption is the document's title, a dash, then the frame title.
    setWindowTitle(QString::fromStdString(m_documentTitle) + QStringLiteral(" - ") + frameTitle());
}

void CMainFrame::titleChanged(const std::string& title)
{
    // Called by the document, as its observer, when its title changes.
    m_documentTitle = title;
    updateCaption();
}

void CMainFrame::updateAllViews()
{
    m_view->OnUpdate();
}

void CMainFrame::imageRestored()
{
    // A restored image redraws the view without moving the person's place in the grid.
    m_view->refreshKeepingPlace();
}

void CMainFrame::historyChanged()
{
    updateUndoRedo();
}

void CMainFrame::requestHelp(int topic)
{
    // Some topics stand for the contents page rather than a page of their own.
    if (opensHelpContents(topic))
        showHelpContents(this);
    else
        showHelpTopic(this, topic);
}

// F1 over the main window: the main view supplies the topic in place of the window's own, the
// topic that F1 on its grid asks for.
void CMainFrame::contextHelp()
{
    // A synthetic F1 goes to the grid's table, so the topic comes from the grid's own F1 handling
    // instead of a second mapping kept here.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(m_view->grid()->table(), &f1);
}

// With the focus on the grid the channel editor copies and pastes; an edit box in the view
// (the in-place entry) uses its own text, and undoes and redoes its own typing.
void CMainFrame::routeCopy()
{
    // Copy and paste reach the channel editor only when the grid's table itself has the focus.
    // With the focus elsewhere and no line edit in the view, they do nothing.
    if (gridHasFocus())
        m_view->copy();
    else if (QLineEdit* edit = focusedEditInView())
        edit->copy();
}

void CMainFrame::routePaste()
{
    if (gridHasFocus())
        m_view->paste();
    else if (QLineEdit* edit = focusedEditInView())
        edit->paste();
}

void CMainFrame::routeUndo()
{
    // Unlike copy, any focus other than a line edit in the view undoes the document's last edit.
    if (QLineEdit* edit = focusedEditInView())
        edit->undo();
    else
        m_app.document.undoEdit();
}

void CMainFrame::routeRedo()
{
    if (QLineEdit* edit = focusedEditInView())
        edit->redo();
    else
        m_app.document.redoEdit();
}

bool CMainFrame::gridHasFocus() const
{
    return QApplication::focusWidget() == m_view->grid()->table();
}

QLineEdit* CMainFrame::focusedEditInView() const
{
    // Only line edits inside the view count; a line edit in another window is left alone.
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return edit && m_view->isAncestorOf(edit) ? edit : nullptr;
}

void CMainFrame::runConfigure()
{
    runConfigurationDialog(this, m_app);
    // The header is redrawn after the dialog whether it closed with OK or not.
    m_view->updateHeader();
}

void CMainFrame::showColumnDialog()
{
    // The view redraws only when the dialog reports a change, but the columns are written to the
    // settings either way.
    if (m_view->showVisibleDialog())
        m_view->OnUpdate();
    m_app.settings.writeColumns();
    updateCommandStates();
}

void CMainFrame::closeWithoutQuestions()
{
    // Clearing the flag first makes the closeEvent that follows skip the save question.
    m_askBeforeClosing = false;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        // Each pass dismisses the top modal widget and checks again after kDismissRetryMs, because
        // dialogs can be stacked and each goes only once its own event loop ends. The window
        // closes once none is left.
        QTimer::singleShot(kDismissRetryMs, this, &CMainFrame::closeWithoutQuestions);
        return;
    }
    close();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A close while the report prints or is previewed ends the preview; the window stays.
    if (m_printing->isRunning()) {
        // Ignoring the close keeps the window open; only the preview goes.
        m_printing->closePreview();
        event->ignore();
        return;
    }
    // The open entry is committed before the save question, so a change typed into the grid is
    // part of what gets saved.
    m_view->finishEntry();
    if (m_askBeforeClosing && !m_app.document.PromptSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    // closed is what makes the application quit. A close that was ignored above never emits it.
    emit closed();
}

// F1 on a highlighted menu command opens that command's topic.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        // Only a menu with a highlighted command, meaning an id other than 0, is handled; any
        // other F1 passes on to QMainWindow.
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && commandOf(menu->activeAction())) {
            const int id = commandOf(menu->activeAction());
            // The menu closes before the help opens, so no open popup is left over the help.
            menu->close();
            requestHelp(commandHelpTopic(id));
            // Returning true consumes the F1 so nothing else acts on it.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kt57
