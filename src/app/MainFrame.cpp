#include "MainFrame.h"

#include "AboutDialog.h"
#include "CommandMasks.h"
#include "ConfigurationDialog.h"
#include "HelpRequests.h"
#include "HelpWindow.h"
#include "StatusClock.h"
#include "TransferDialog.h"
#include "editor/CMSFlexGrid.h"
#include "editor/MainView.h"
#include "model/ProgramState.h"
#include "model/Strings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTime>
#include <QToolBar>

namespace kt57 {

namespace {

constexpr int kTimerIntervalMs = 1000;
// How often a close that waits for open dialogs to go looks again.
constexpr int kDismissRetryMs = 50;

const char* const kItemTexts[kItemCount] = {
    "Mode", "TAG", "Frequency", "STEP", "Clock Shift", "TAG(Alfanumeric)", "SKIP", "Split",
};

QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The string of a command id: the status-bar prompt, then after a line break the tooltip.
void setPromptAndTooltip(QAction* action, int commandId)
{
    const QString text = qText(stringText(commandId));
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
    action->setStatusTip(text.left(lineBreak));
    if (lineBreak >= 0)
        action->setToolTip(text.mid(lineBreak + 1));
}

QString frameTitle()
{
    if (!g_bMaintenanceMode)
        return qText(stringText(str::FrameTitle));
    const QString documentTemplate = qText(stringText(str::DocumentTemplate));
    return documentTemplate.section(QLatin1Char('\n'), 0, 0);
}

int commandOf(const QAction* action)
{
    return action ? action->data().toInt() : 0;
}

} // namespace

CMainFrame::CMainFrame(AppContext& app, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_view(new RAZ57Izad(app, this))
{
    setCentralWidget(m_view);
    createMenus();
    createToolBar();
    createStatusBar();
    connectCommands();
    placeWindow();
    updateCaption();

    connect(&m_timer, &QTimer::timeout, this, [this] {
        updateCommandStates();
        updateClock();
    });
    m_timer.start(kTimerIntervalMs);
    updateCommandStates();
    updateClock();
}

CMainFrame::~CMainFrame()
{
    m_timer.stop();
    const QSize outer = frameGeometry().size();
    m_app.settings.writeAll(WindowSize{outer.width(), outer.height()});
}

QAction* CMainFrame::action(int commandId) const
{
    const auto found = m_actions.find(commandId);
    return found == m_actions.end() ? nullptr : found->second;
}

QAction* CMainFrame::addCommand(int commandId, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setData(commandId);
    setPromptAndTooltip(action, commandId);
    addAction(action);  // its keys work while the menu bar is hidden or the toolbar off
    m_actions[commandId] = action;
    return action;
}

QMenu* CMainFrame::addMenu(const QString& title)
{
    QMenu* menu = menuBar()->addMenu(title);
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
    menu->installEventFilter(this);
    return menu;
}

void CMainFrame::createMenus()
{
    QMenu* file = addMenu(tr("&File"));
    file->addAction(addCommand(cmd::FileNew, tr("&New")));
    file->addAction(addCommand(cmd::FileOpen, tr("&Open...")));
    file->addAction(addCommand(cmd::FileSave, tr("&Save")));
    file->addAction(addCommand(cmd::FileSaveAs, tr("Save &As...")));
    file->addSeparator();
    file->addAction(addCommand(cmd::FilePrint, tr("&Print...")));
    file->addAction(addCommand(cmd::FilePrintPreview, tr("Print Pre&view")));
    file->addAction(addCommand(cmd::FilePrintSetup, tr("P&rint Setup...")));
    file->addSeparator();
    file->addAction(addCommand(cmd::FileConfigure, tr("&Configure")));
    file->addSeparator();
    file->addAction(addCommand(cmd::AppExit, tr("E&xit")));
    action(cmd::FileNew)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    action(cmd::FileOpen)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    action(cmd::FileSave)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    action(cmd::FilePrint)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));

    QMenu* edit = addMenu(tr("&Edit"));
    edit->addAction(addCommand(cmd::EditCopy, tr("&Copy")));
    edit->addAction(addCommand(cmd::EditPaste, tr("&Paste")));
    action(cmd::EditCopy)->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    action(cmd::EditPaste)->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});

    QMenu* view = addMenu(tr("&View"));
    view->addAction(addCommand(cmd::ViewToolbar, tr("&Toolbar")));
    view->addAction(addCommand(cmd::ViewStatusBar, tr("&Status Bar")));
    QMenu* items = view->addMenu(tr("&Item"));
    connect(items, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
    items->installEventFilter(this);
    items->addAction(addCommand(cmd::ItemVisible, tr("&Visible")));
    items->addSeparator();
    for (int item = 0; item < kItemCount; ++item)
        items->addAction(addCommand(cmd::ItemFirst + item, QString::fromLatin1(kItemTexts[item])));
    for (int id : {int(cmd::ViewToolbar), int(cmd::ViewStatusBar)})
        action(id)->setCheckable(true);
    for (int item = 0; item < kItemCount; ++item)
        action(cmd::ItemFirst + item)->setCheckable(true);

    QMenu* common = addMenu(tr("&Common"));
    common->addAction(addCommand(cmd::System, tr("&System")));
    common->addAction(addCommand(cmd::Common, tr("&Common")));
    common->addAction(addCommand(cmd::VfoAB, tr("&VFO A/B")));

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

    addCommand(cmd::ContextHelp, tr("Help"))->setShortcut(QKeySequence(Qt::Key_F1));
    // Shift+F1 would start context-help mode elsewhere; here it is taken and does nothing.
    addCommand(cmd::ShiftF1, QString())->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
}

void CMainFrame::createToolBar()
{
    m_toolBar = new QToolBar(tr("Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    QStyle* style = this->style();
    action(cmd::FileNew)->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    action(cmd::FileOpen)->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
    action(cmd::FileSave)->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    action(cmd::EditCopy)->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    action(cmd::EditPaste)->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));
    action(cmd::FilePrint)->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    QAction* download = addCommand(cmd::ToolbarDownload, tr("Download"));
    download->setIcon(style->standardIcon(QStyle::SP_ArrowUp));
    QAction* upload = addCommand(cmd::ToolbarUpload, tr("Upload"));
    upload->setIcon(style->standardIcon(QStyle::SP_ArrowDown));
    QAction* helpButton = addCommand(cmd::ToolbarHelp, tr("Help Topics"));
    helpButton->setIcon(style->standardIcon(QStyle::SP_DialogHelpButton));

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

void CMainFrame::createStatusBar()
{
    QStatusBar* bar = statusBar();
    // The idle text sits under the prompts: a prompt hides it, and it returns when the prompt goes.
    bar->addWidget(new QLabel(qText(stringText(str::IdleMessage)), bar), 1);
    // Qt cannot read the state of the lock keys, so their panes carry their names, greyed.
    for (int id : {int(str::IndicatorCaps), int(str::IndicatorNum), int(str::IndicatorScroll)}) {
        auto* pane = new QLabel(qText(stringText(id)), bar);
        pane->setEnabled(false);
        bar->addPermanentWidget(pane);
    }
    m_clockPane = new QLabel(qText(stringText(str::ClockPane)), bar);
    m_clockPane->setMinimumWidth(m_clockPane->fontMetrics().horizontalAdvance(QStringLiteral(" 00:00 ")));
    bar->addPermanentWidget(m_clockPane);
}

void CMainFrame::placeWindow()
{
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
    if (m_placed)
        return;
    m_placed = true;
    const QSize frame = (frameGeometry().size() - size()).expandedTo(QSize(0, 0));
    if (frame == QSize(0, 0))
        return;
    setMinimumSize(QSize(kMinWindowWidth, kMinWindowHeight) - frame);
    resize(m_outerSize - frame);
    centre();
}

void CMainFrame::centre()
{
    if (const QScreen* screen = this->screen()) {
        QRect placed(QPoint(0, 0), frameGeometry().size());
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
}

void CMainFrame::connectCommands()
{
    connectDocumentCommands();
    connectViewCommands();
    connectRadioCommands();
    connectHelpCommands();
}

void CMainFrame::connectDocumentCommands()
{
    Document& document = m_app.document;
    connect(action(cmd::FileNew), &QAction::triggered, this, [&document] { document.OnFileNew(); });
    connect(action(cmd::FileOpen), &QAction::triggered, this, [&document] { document.OnFileOpen(); });
    connect(action(cmd::FileSave), &QAction::triggered, this, [&document] { document.OnFileSave(); });
    connect(action(cmd::FileSaveAs), &QAction::triggered, this, [&document] { document.OnFileSaveAs(); });
    connect(action(cmd::FilePrintSetup), &QAction::triggered, this, &CMainFrame::runPrintSetup);
    connect(action(cmd::FileConfigure), &QAction::triggered, this, &CMainFrame::runConfigure);
    connect(action(cmd::AppExit), &QAction::triggered, this, &QWidget::close);
}

void CMainFrame::connectViewCommands()
{
    connect(action(cmd::EditCopy), &QAction::triggered, this, &CMainFrame::routeCopy);
    connect(action(cmd::EditPaste), &QAction::triggered, this, &CMainFrame::routePaste);
    connect(m_view, &RAZ57Izad::copyRequested, this, &CMainFrame::routeCopy);
    connect(m_view, &RAZ57Izad::pasteRequested, this, &CMainFrame::routePaste);

    connect(action(cmd::ViewToolbar), &QAction::triggered, m_toolBar, &QWidget::setVisible);
    connect(action(cmd::ViewStatusBar), &QAction::triggered, statusBar(), &QWidget::setVisible);
    connect(action(cmd::ItemVisible), &QAction::triggered, this, &CMainFrame::showColumnDialog);
    for (int item = 0; item < kItemCount; ++item) {
        connect(action(cmd::ItemFirst + item), &QAction::triggered, this, [this, item](bool checked) {
            g_abItemVisible[item] = checked ? 1 : 0;
            m_view->setItemVisible(item, checked);
        });
    }
}

void CMainFrame::connectRadioCommands()
{
    const auto transfer = [this](TransferKind kind) {
        runTransferCommand(this, kind, m_app);
        m_view->OnUpdate();
        m_app.document.updateTitle();
    };
    for (int id : {int(cmd::Upload), int(cmd::ToolbarUpload)})
        connect(action(id), &QAction::triggered, this, [transfer] { transfer(TransferKind::Upload); });
    for (int id : {int(cmd::Download), int(cmd::ToolbarDownload)})
        connect(action(id), &QAction::triggered, this, [transfer] { transfer(TransferKind::Download); });
}

void CMainFrame::connectHelpCommands()
{
    for (int id : {int(cmd::HelpTopics), int(cmd::ToolbarHelp)})
        connect(action(id), &QAction::triggered, this, [this] { showHelpContents(this); });
    for (int id : {int(cmd::GetStarted), int(cmd::CommonProblems)})
        connect(action(id), &QAction::triggered, this, [this, id] { requestHelp(commandHelpTopic(id)); });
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
}

void CMainFrame::updateClock()
{
    const QTime now = QTime::currentTime();
    m_clockPane->setText(QString::fromStdString(clockPaneText(now.hour(), now.minute())));
}

void CMainFrame::updateCaption()
{
    setWindowTitle(QString::fromStdString(m_documentTitle) + QStringLiteral(" - ") + frameTitle());
}

void CMainFrame::titleChanged(const std::string& title)
{
    m_documentTitle = title;
    updateCaption();
}

void CMainFrame::updateAllViews()
{
    m_view->OnUpdate();
}

void CMainFrame::requestHelp(int topic)
{
    if (opensHelpContents(topic))
        showHelpContents(this);
    else
        showHelpTopic(this, topic);
}

// F1 over the main window: the main view supplies the topic in place of the window's own, the
// topic that F1 on its grid asks for.
void CMainFrame::contextHelp()
{
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(m_view->grid()->table(), &f1);
}

// Grid rows are copied and pasted by the channel editor; the in-place editor uses its own text.
void CMainFrame::routeCopy()
{
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()); edit && m_view->isAncestorOf(edit))
        edit->copy();
}

void CMainFrame::routePaste()
{
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()); edit && m_view->isAncestorOf(edit))
        edit->paste();
}

void CMainFrame::runPrintSetup()
{
    QPrinter printer;
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    g_strPrinterName = printer.printerName().toStdString();
    m_view->updateHeader();
}

void CMainFrame::runConfigure()
{
    runConfigurationDialog(this, m_app);
    m_view->updateHeader();
}

void CMainFrame::showColumnDialog()
{
    if (m_view->showVisibleDialog())
        m_view->OnUpdate();
    m_app.settings.writeColumns();
    updateCommandStates();
}

void CMainFrame::closeWithoutQuestions()
{
    m_askBeforeClosing = false;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        QTimer::singleShot(kDismissRetryMs, this, &CMainFrame::closeWithoutQuestions);
        return;
    }
    close();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_askBeforeClosing && !m_app.document.PromptSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

// F1 on a highlighted menu command opens that command's topic.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && commandOf(menu->activeAction())) {
            const int id = commandOf(menu->activeAction());
            menu->close();
            requestHelp(commandHelpTopic(id));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kt57
