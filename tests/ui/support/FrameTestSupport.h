#pragma once
// What the main window's tests share: recorded messages and scripted answers, and a program
// set up in a fresh working folder as start-up leaves it.

#include "support/TempFolder.h"
#include "app/AppContext.h"
#include "app/SettingsFile.h"
#include "link/ProgramPort.h"
#include "model/Document.h"
#include "model/Prompts.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMainWindow;
class QWidget;

namespace kt57 {
class CMainFrame;
}

namespace kt57::test {

// SHA-256 of "test-pass", the password the tests' settings files ask for.
inline constexpr const char* kTestPassword = "test-pass";
inline constexpr const char* kTestPasswordSha256 =
    "661ea2edce1d4894ab62edb966f83c890f6c90399109e3826193461ce333b5e1";

// Notes every message; answers from the script, then as a box closed without a button would.
class RecordingPrompts : public Prompts, public FileDialogs {
public:
    Answer show(const Message& message) override;
    void beep() override { ++beeps; }
    std::optional<std::string> chooseFileToOpen() override;
    std::optional<std::string> chooseFileToSave() override;

    std::vector<Message> shown;
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> filesToOpen;
    std::deque<std::optional<std::string>> filesToSave;
    int saveDialogs = 0;
    int beeps = 0;
};

// A fresh working folder holding KT57Win.ini, a program folder without a default file, the
// program-wide values reset, and the document, settings and port a main window works with.
class FrameWorld {
public:
    // `settingsText` is written as KT57Win.ini before anything reads it.
    explicit FrameWorld(const std::string& settingsText = {});
    ~FrameWorld();

    // A main window on the document as start-up makes it (built-in image), shown.
    std::unique_ptr<CMainFrame> makeFrame();
    // A value of the settings file as it is now on disk.
    std::optional<std::string> setting(const std::string& section, const std::string& key) const;

    TempFolder folder;
    WorkingDirectory workingDirectory{folder.path()};
    std::filesystem::path programDirectory;
    RecordingPrompts prompts;
    SettingsFile settings;
    ProgramPort port;
    Document document;
    AppContext context;
};

// The titles of the menu bar's menus, in order.
QStringList menuTitles(QMainWindow& window);

// Runs the event loop until `condition` holds; false if `limitMs` passed first.
bool waitUntil(const std::function<bool()>& condition, int limitMs = 10000);

// Presses and releases `key` on `widget` as the keyboard would.
void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {});
// Types `text` into `widget`, one key press per character.
void typeText(QWidget* widget, const QString& text);

} // namespace kt57::test
