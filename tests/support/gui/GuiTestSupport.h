#pragma once
// What the desktop program's tests share beyond QTest: a recorder in place of the message boxes
// and file dialogs, scripts run once a modal dialog is up, and finding the windows a command opened.

#include "model/Prompts.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class QMainWindow;

namespace kt57::test {

// How long a test waits for a condition before it fails: generous, as the machine may be busy.
inline constexpr int kWaitLimitMs = 10000;

// Notes every message and answers questions from `answers`, then as a box closed without a
// button would; plain messages get Ok. The file dialogs answer from their scripts, then Cancel.
class RecordingPrompts final : public Prompts, public FileDialogs {
public:
    Answer show(const Message& message) override;
    void beep() override { ++beeps; }
    std::optional<std::string> chooseFileToOpen() override;
    std::optional<std::string> chooseFileToOpenIn(const std::string& folder) override;
    std::optional<std::string> chooseFileToSave() override;

    std::vector<int> shownIds() const;

    std::vector<Message> shown;
    std::deque<Answer> answers;
    // Runs while the message is "on screen", before the answer is given.
    std::function<void(const Message&)> onShow;
    std::deque<std::optional<std::string>> filesToOpen;
    std::vector<std::string> openDialogFolders;  // where open dialogs asked to start started
    std::deque<std::optional<std::string>> filesToSave;
    int saveDialogs = 0;
    int beeps = 0;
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

// The titles of the menu bar's menus, in order.
QStringList menuTitles(QMainWindow& window);

// Presses Tab on whatever has the focus until `target` has it; false if it never gets it.
bool tabTo(QWidget* target);

// A key press and release with `modifiers` held, without the modifier keys' own events
// (QTest::keyClick sends those as well).
void keyClickWithHeldModifiers(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers,
                               const QString& text);

// Activates the window of `widget` and gives `widget` the keyboard focus; false if it never
// gets it.
bool giveFocus(QWidget* widget);

// Types `text` key by key, each key to whatever has the focus as it is typed (the first key
// may open an edit box that takes the rest).
void typeIntoFocus(const QString& text);

// Presses `key` with `modifiers` on whatever has the focus.
void pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Runs `poll` every few milliseconds while the UI thread is busy elsewhere (say in a modal
// dialog) until it returns true.
void pollUntil(std::function<bool()> poll);

// Once the modal dialog named `objectName` is up and active, runs `script` on it (the script
// ends by closing it).
void whenDialogActive(const QString& objectName, std::function<void(QWidget&)> script);

} // namespace kt57::test

QT_BEGIN_NAMESPACE
// Test failures show QString values as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
