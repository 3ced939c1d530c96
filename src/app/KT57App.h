#pragma once
// CKT57App: starts the program (one copy only, settings, maintenance mode behind its password,
// the document, the main window, the port) and ends it.

#include "ui/AppContext.h"
#include "config/SettingsFile.h"
#include "app/SingleInstance.h"
#include "ui/WidgetPrompts.h"
#include "link/ProgramPort.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kt57 {

class CMainFrame;

class CKT57App {
public:
    struct Options {
        std::filesystem::path settingsPath;      // KT57Win.ini
        std::filesystem::path programDirectory;  // searched for the default file
        QString instanceName;                    // the single-instance socket
        // Asks for the maintenance password: true when the one with this SHA-256 digest was given.
        std::function<bool(const std::string& expectedSha256Hex)> askPassword;
        // Where messages and file dialogs go; null for the program's message boxes and dialogs.
        Prompts* prompts = nullptr;
        FileDialogs* fileDialogs = nullptr;
    };

    enum class StartResult { Running, AnotherCopyRuns, Failed };

    explicit CKT57App(Options options);
    // Ends the program's run: the main window goes (writing the settings), the port is closed.
    ~CKT57App();
    CKT57App(const CKT57App&) = delete;
    CKT57App& operator=(const CKT57App&) = delete;

    // Start-up with the command line's arguments (without the program's name).
    StartResult InitInstance(const std::vector<std::string>& arguments);
    void ExitInstance();
    // A termination signal: the program closes as File Exit does but asks nothing, dismissing
    // whatever dialog is open; before the main window exists, start-up ends.
    void terminate();

    CMainFrame* mainFrame() const { return m_frame.get(); }
    AppContext* context() const { return m_context.get(); }

    // The whole program: returns the process's exit status.
    static int run(int argc, char* argv[]);

private:
    void openPort();
    void openFromAnotherStart(const std::string& path);

    Options m_options;
    WidgetPrompts m_widgetPrompts;
    SettingsFile m_settings;
    ProgramPort m_port;
    SingleInstance m_instance;
    std::unique_ptr<Document> m_document;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<CMainFrame> m_frame;
    bool m_terminating = false;
};

} // namespace kt57
