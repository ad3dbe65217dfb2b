/*
 * Carries out Load's delayed call by requesting the menu by index.
 */
#include "core/Load.h"

#include "platform/engine/Engine.h"

namespace gb {

void Load::OnLoad() { engine().LoadScene(kMenuScene); }

}  // namespace gb
