#pragma once
// What the windows of the desktop program share: the one document, the settings file, the
// program's serial port and the ways to ask the user. Made once by the application object.

#include "config/SettingsFile.h"
#include "link/ProgramPort.h"
#include "model/Document.h"
#include "model/Prompts.h"

namespace kt57 {

struct AppContext {
    Document& document;
    SettingsFile& settings;
    ProgramPort& port;
    Prompts& prompts;
    FileDialogs& fileDialogs;
};

} // namespace kt57
