// Registers the component classes of src/core/ for scene data and scenario scripts.
#pragma once

namespace gb {

struct GameRegistry;
void RegisterCoreComponents(GameRegistry& game);

}  // namespace gb
