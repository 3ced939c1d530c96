/*
 * Fills the string-table text for `id` with both arguments, wraps it in a Message that keeps `id`,
 * and returns whatever the given Prompts answers.
 */
#include "Prompts.h"

#include "Strings.h"

namespace kt57 {

Answer showString(Prompts& prompts, int id, Icon icon, Buttons buttons, const std::string& arg1,
                  const std::string& arg2)
{
    return prompts.show(Message{id, loadString(id, arg1, arg2), icon, buttons});
}

} // namespace kt57
