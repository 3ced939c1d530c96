#pragma once
// Stand-ins for the person at the desk: they note every message and give scripted answers.

#include "model/Prompts.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kt57::test {

class RecordingPrompts : public Prompts {
public:
    std::vector<Message> messages;
    std::deque<Answer> answers;   // for the questions, in order; a question beyond them fails
    int beeps = 0;

    Answer show(const Message& message) override;
    void beep() override { ++beeps; }

    // The string ids of the messages shown so far.
    std::vector<int> ids() const;
};

class ScriptedFileDialogs : public FileDialogs {
public:
    std::deque<std::optional<std::string>> filesToOpen;   // nullopt: the person cancels
    std::deque<std::optional<std::string>> filesToSave;

    std::optional<std::string> chooseFileToOpen() override;
    std::optional<std::string> chooseFileToSave() override;
};

} // namespace kt57::test
