#pragma once
// What the dialogs' tests share: a recorder in place of the message boxes, and the program's
// context (document, settings file, port) over a temporary folder.

#include "app/AppContext.h"

#include "support/TempFolder.h"

#include <QApplication>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

namespace kt57::test {

// Records every message and answers questions from a queue (Yes when it runs dry).
class RecordingPrompts final : public Prompts {
public:
    Answer show(const Message& message) override;
    void beep() override {}

    std::vector<int> shownIds() const;

    std::vector<Message> messages;
    std::deque<Answer> answers;
    // Runs while the message is "on screen", before the answer is given.
    std::function<void(const Message&)> onShow;
};

class NoFileDialogs final : public FileDialogs {
public:
    std::optional<std::string> chooseFileToOpen() override { return std::nullopt; }
    std::optional<std::string> chooseFileToSave() override { return std::nullopt; }
};

// The program's state for one test: fresh program-wide values, a settings file and the
// built-in image in a temporary folder, and the port mapped through the settings file.
struct DialogsWorld {
    DialogsWorld();
    ~DialogsWorld();

    AppContext context() { return AppContext{document, settings, port, prompts, fileDialogs}; }

    TempFolder folder;
    RecordingPrompts prompts;
    NoFileDialogs fileDialogs;
    SettingsFile settings;
    Document document;
    ProgramPort port;
};

// The open top-level widget of type T, or null.
template <typename T>
T* findTopLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible())
            return found;
    return nullptr;
}

// A key press and release sent to `target` as the keyboard would.
void pressKey(QWidget* target, int key);
// Types `text` into `target` key by key.
void typeText(QWidget* target, const QString& text);
// Presses Tab on whatever has the focus until `target` has it; false if it never gets it.
bool tabTo(QWidget* target);
// A left-button click in the middle of `target`, giving it the focus as a real click does.
void clickWidget(QWidget* target);

// Once the modal dialog named `objectName` is up and active, runs `script` on it (the script
// ends by closing it).
void whenDialogActive(const QString& objectName, std::function<void(QWidget&)> script);

// Runs `poll` every few milliseconds while the UI thread is busy elsewhere (say in a modal
// dialog) until it returns true.
void pollUntil(std::function<bool()> poll);

} // namespace kt57::test
