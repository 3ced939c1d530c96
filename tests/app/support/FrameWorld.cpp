/*
 * Sets up and tears down the main window's test setting. The constructor ties the settings file,
 * port and document to the temporary folder. makeFrame makes a frame the document's observer
 * before starting a new document, and the destructor detaches it again.
 */
#include "FrameWorld.h"

#include "config/IniFile.h"
#include "app/MainFrame.h"
#include "model/ProgramState.h"

namespace kt57::test {

// Members are built in their declaration order. settings therefore exists before port's lambda,
// which reads it only when a COM device path is asked for.
FrameWorld::FrameWorld(const std::string& settingsText)
    : programDirectory(folder / "program"),
      settings(folder / "KT57Win.ini"),
      port([this](int comPort) { return settings.comDevicePath(comPort); }),
      document(programDirectory, prompts, prompts),
      context{document, settings, port, prompts, prompts}
{
    // Program-wide values are reset before the window or the settings are read.
    resetProgramState();
    std::filesystem::create_directory(programDirectory);
    // An empty text writes no file at all, so the settings file starts out absent.
    if (!settingsText.empty())
        writeText(settings.path(), settingsText);
}

FrameWorld::~FrameWorld()
{
    // The frame belongs to the caller and may already be gone, so the document must not keep
    // pointing at it.
    document.setObserver(nullptr);
    resetProgramState();
}

std::unique_ptr<CMainFrame> FrameWorld::makeFrame()
{
    auto frame = std::make_unique<CMainFrame>(context);
    // The observer is set first so the frame hears the new document.
    document.setObserver(frame.get());
    document.OnNewDocument();
    frame->show();
    return frame;
}

std::optional<std::string> FrameWorld::setting(const std::string& section, const std::string& key) const
{
    // Each call loads the file anew, so it shows whatever has been written by then.
    IniFile ini;
    ini.load(settings.path());
    return ini.value(section, key);
}

} // namespace kt57::test
