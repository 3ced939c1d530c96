/*
 * Resets the program-wide values both before and after each test, so that no test sees the state
 * of another; the port is released first.
 */
#include "DialogsWorld.h"

#include "model/ProgramState.h"

namespace kt57::test {

DialogsWorld::DialogsWorld()
    : settings(folder.path() / "KT57Win.ini"),
      document(folder.path(), prompts, prompts),
      port([this](int comPort) { return settings.comDevicePath(comPort); })
{
    resetProgramState();
    settings.readAtStartUp();
    document.OnNewDocument();
}

DialogsWorld::~DialogsWorld()
{
    port.release();
    resetProgramState();
}

} // namespace kt57::test
