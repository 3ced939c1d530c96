#pragma once
// Message boxes, the beep and the .K57 file dialogs of the desktop program.

#include "model/Prompts.h"

class QWidget;

namespace kt57 {

class WidgetPrompts : public Prompts, public FileDialogs {
public:
    // Boxes and dialogs are centred over `parent` (the main window once it exists).
    explicit WidgetPrompts(QWidget* parent = nullptr) : m_parent(parent) {}

    void setParent(QWidget* parent) { m_parent = parent; }
    // From now on every question is answered with Cancel (No where there is no Cancel) and
    // every dialog as cancelled, without showing anything: the program is closing down.
    void answerEverythingWithCancel() { m_closingDown = true; }

    Answer show(const Message& message) override;
    void beep() override;
    std::optional<std::string> chooseFileToOpen() override;
    std::optional<std::string> chooseFileToOpenIn(const std::string& folder) override;
    std::optional<std::string> chooseFileToSave() override;

private:
    std::optional<std::string> chooseFile(bool save, const std::string& folder = {});

    QWidget* m_parent;
    bool m_closingDown = false;
};

// What a message box closed without one of its buttons counts as.
Answer dismissedAnswer(Buttons buttons);

} // namespace kt57
