// Registers the component classes of src/parking/ for scene data and scenario scripts.
#pragma once

namespace gb {

struct GameRegistry;
void RegisterParkingComponents(GameRegistry& game);

}  // namespace gb
