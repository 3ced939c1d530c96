#pragma once
// The program's context (document, settings file, port) over a temporary folder, as the
// dialogs' and the main view's tests use it.

#include "GuiTestSupport.h"

#include "ui/AppContext.h"

#include "support/TempFolder.h"

namespace kt57::test {

// The program's state for one test: fresh program-wide values, a settings file and the
// built-in image in a temporary folder (the working directory meanwhile), and the port mapped
// through the settings file.
struct DialogsWorld {
    DialogsWorld();
    ~DialogsWorld();

    AppContext context() { return AppContext{document, settings, port, prompts, prompts}; }

    TempFolder folder;
    WorkingDirectory workingDirectory{folder.path()};  // where the built-in image is saved
    RecordingPrompts prompts;
    SettingsFile settings;
    Document document;
    ProgramPort port;
};

} // namespace kt57::test
