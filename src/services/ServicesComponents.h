// Registers the component classes of src/services/ for scene data and scenario scripts.
#pragma once

namespace gb {

struct GameRegistry;
void RegisterServicesComponents(GameRegistry& game);

}  // namespace gb
