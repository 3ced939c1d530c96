#pragma once
// Message boxes on a terminal. Every message goes to the error stream with its line breaks as
// newlines. Nobody is there to answer a question, so a question is shown with the answer Yes:
// the command line has already said what to do (for instance, which file to write).

#include "Prompts.h"

#include <ostream>

namespace kt57 {

class StreamPrompts : public Prompts {
public:
    explicit StreamPrompts(std::ostream& err) : m_err(err) {}

    Answer show(const Message& message) override;
    void beep() override {}

private:
    std::ostream& m_err;
};

} // namespace kt57
