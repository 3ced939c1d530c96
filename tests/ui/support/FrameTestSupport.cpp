/*
 * Backs the main-window tests: one recorder plays both message boxes and file dialogs from
 * scripted queues, and FrameWorld builds settings, port, document and context over a fresh folder.
 * A test builds FrameWorld, optionally with settings text, calls makeFrame for a shown window on a
 * new document, drives it, then checks prompts and setting(). The destructor detaches the frame
 * from the document before the reset.
 */
#include "FrameTestSupport.h"

#include "app/IniFile.h"
#include "app/MainFrame.h"
#include "app/WidgetPrompts.h"
#include "model/ProgramState.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>

namespace kt57::test {

namespace {

std::optional<std::string> next(std::deque<std::optional<std::string>>& script)
{
    // An empty script acts as a cancelled dialog; a queued nullopt cancels too.
    if (script.empty())
        return std::nullopt;
    std::optional<std::string> chosen = script.front();
    script.pop_front();
    return chosen;
}

} // namespace

Answer RecordingPrompts::show(const Message& message)
{
    shown.push_back(message);
    // With no scripted answer left, the answer depends on the message's buttons.
    if (answers.empty())
        return dismissedAnswer(message.buttons);
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> RecordingPrompts::chooseFileToOpen()
{
    return next(filesToOpen);
}

std::optional<std::string> RecordingPrompts::chooseFileToSave()
{
    // Counted even when no file is scripted, so tests can see that the dialog was asked for.
    ++saveDialogs;
    return next(filesToSave);
}

FrameWorld::FrameWorld(const std::string& settingsText)
    : programDirectory(folder / "program"),
      settings(folder / "KT57Win.ini"),
      port([this](int comPort) { return settings.comDevicePath(comPort); }),
      document(programDirectory, prompts, prompts),
      context{document, settings, port, prompts, prompts}
{
    resetProgramState();
    std::filesystem::create_directory(programDirectory);
    // Empty text writes no file, so the settings start absent.
    if (!settingsText.empty())
        writeText(settings.path(), settingsText);
}

FrameWorld::~FrameWorld()
{
    // Clears the raw frame pointer that makeFrame handed to the document.
    document.setObserver(nullptr);
    resetProgramState();
}

std::unique_ptr<CMainFrame> FrameWorld::makeFrame()
{
    auto frame = std::make_unique<CMainFrame>(context);
    // The observer is set before OnNewDocument, so the frame sees the new document.
    document.setObserver(frame.get());
    document.OnNewDocument();
    frame->show();
    return frame;
}

std::optional<std::string> FrameWorld::setting(const std::string& section, const std::string& key) const
{
    IniFile ini;
    // Read anew on each call, so the value reflects writes made since the last one.
    ini.load(settings.path());
    return ini.value(section, key);
}

QStringList menuTitles(QMainWindow& window)
{
    QStringList titles;
    for (const QAction* action : window.menuBar()->actions())
        titles << action->text();
    return titles;
}

bool waitUntil(const std::function<bool()>& condition, int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Waits up to 20 ms for events, so the loop sleeps instead of spinning between checks.
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar character : text) {
        // The key code is the upper-case character, with Shift only for upper case: 'a' sends key
        // 'A' with text "a", 'B' sends key 'B' with Shift and text "B".
        const bool upper = character.isUpper();
        pressKey(widget, character.toUpper().unicode(), upper ? Qt::ShiftModifier : Qt::NoModifier,
                 QString(character));
    }
}

} // namespace kt57::test
