// Registers the component classes of src/racing/ for scene data and scenario scripts.
#pragma once

namespace gb {

struct GameRegistry;
void RegisterRacingComponents(GameRegistry& game);

}  // namespace gb
