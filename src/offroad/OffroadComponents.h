// Registers the component classes of src/offroad/ for scene data and scenario scripts.
#pragma once

namespace gb {

struct GameRegistry;
void RegisterOffroadComponents(GameRegistry& game);

}  // namespace gb
