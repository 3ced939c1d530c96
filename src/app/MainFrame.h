#pragma once
// CMainFrame, the program's one top-level window: menus, toolbar, status bar with its clock,
// the main view, the enable states of the commands, and closing with the save-changes question.

#include "ui/AppContext.h"
#include "model/Document.h"

#include <QMainWindow>
#include <QTimer>

#include <map>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;

namespace kt57 {

class RAZ57Izad;
class ReportPrinting;

class CMainFrame : public QMainWindow, public DocumentObserver {
    Q_OBJECT
public:
    // The window takes its size from the settings file; g_bMaintenanceMode decides the title,
    // the Alignment menu and the enable masks.
    explicit CMainFrame(AppContext& app, QWidget* parent = nullptr);
    // Writes the settings: port, window size and the grid's columns.
    ~CMainFrame() override;

    RAZ57Izad* view() const { return m_view; }
    ReportPrinting* printing() const { return m_printing; }
    // The action of command `commandId` (toolbar buttons have their own); null if none.
    QAction* action(int commandId) const;
    QLabel* clockPane() const { return m_clockPane; }

    // Enable and check states from the masks and the program-wide values.
    void updateCommandStates();
    // "<document title> - <frame title>".
    void updateCaption();
    // Closes the window as File Exit does but without any question, first dismissing whatever
    // dialog or message box is open.
    void closeWithoutQuestions();

    // DocumentObserver
    void titleChanged(const std::string& title) override;
    void updateAllViews() override;
    void imageRestored() override;
    void historyChanged() override;

signals:
    // The window agreed to close: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addCommand(int commandId, const QString& text);
    QMenu* addMenu(const QString& title);
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void placeWindow();
    void centre();
    void connectCommands();
    void finishEntryBeforeImageCommands();
    void connectDocumentCommands();
    void connectViewCommands();
    void connectRadioCommands();
    void connectMaintenanceCommands();  // Align and the raw data dialog (Shift+F9)
    void connectHelpCommands();
    void connectSettingsCommands();
    void connectPrintCommands();
    void connectExchangeCommands();
    void exportCsv();
    void importCsv();

    void updateClock();
    void requestHelp(int topic);
    void contextHelp();
    void routeCopy();
    void routePaste();
    void routeUndo();
    void routeRedo();
    void updateUndoRedo();
    QLineEdit* focusedEditInView() const;
    bool gridHasFocus() const;
    void runConfigure();
    void showColumnDialog();

    AppContext& m_app;
    RAZ57Izad* m_view;
    ReportPrinting* m_printing;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_clockPane = nullptr;
    QTimer m_timer;
    std::map<int, QAction*> m_actions;
    std::string m_documentTitle;
    bool m_askBeforeClosing = true;
    QSize m_outerSize;
    bool m_placed = false;
};

} // namespace kt57
