#pragma once
// The main window's tests: a program set up in a fresh working folder as start-up leaves it.

#include "support/gui/GuiTestSupport.h"

#include "support/TempFolder.h"
#include "ui/AppContext.h"
#include "config/SettingsFile.h"
#include "link/ProgramPort.h"
#include "model/Document.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kt57 {
class CMainFrame;
}

namespace kt57::test {

// SHA-256 of "test-pass", the password the tests' settings files ask for.
inline constexpr const char* kTestPassword = "test-pass";
inline constexpr const char* kTestPasswordSha256 =
    "661ea2edce1d4894ab62edb966f83c890f6c90399109e3826193461ce333b5e1";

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

} // namespace kt57::test
