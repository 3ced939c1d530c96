#pragma once
// What the model and link layers ask of the person at the desk: message boxes, questions,
// the beep and the file dialogs. The desktop program answers with widgets, the command-line
// tool on the terminal, tests with recorders.

#include <optional>
#include <string>
#include <utility>

namespace kt57 {

enum class Icon { None, Error, Warning, Question, Information };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
    Message() = default;
    Message(int id, std::string messageText, Icon messageIcon = Icon::Error, Buttons messageButtons = Buttons::Ok,
            std::string messageTitle = {})
        : stringId(id), text(std::move(messageText)), icon(messageIcon), buttons(messageButtons),
          title(std::move(messageTitle))
    {
    }

    int stringId = 0;   // the string-table id the text came from
    std::string text;   // the text with %1/%2 filled in
    Icon icon = Icon::Error;
    Buttons buttons = Buttons::Ok;
    std::string title;  // the box's title; empty for the program's name
};

class Prompts {
public:
    virtual ~Prompts() = default;
    // Shows a message box and returns the button pressed (Ok for a plain message).
    virtual Answer show(const Message& message) = 0;
    virtual void beep() = 0;
};

// The standard open and save dialogs for .K57 files; an empty result means Cancel.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> chooseFileToOpen() = 0;
    // The open dialog, starting in `folder`; where it starts matters to a person only.
    virtual std::optional<std::string> chooseFileToOpenIn(const std::string& folder)
    {
        (void)folder;
        return chooseFileToOpen();
    }
    virtual std::optional<std::string> chooseFileToSave() = 0;
};

// Shows string `id` with %1/%2 filled in.
Answer showString(Prompts& prompts, int id, Icon icon, Buttons buttons = Buttons::Ok,
                  const std::string& arg1 = {}, const std::string& arg2 = {});

} // namespace kt57
