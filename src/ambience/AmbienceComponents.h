// Registers the component classes of src/ambience/ for scene data and scenario scripts.
#pragma once

namespace gb {

struct GameRegistry;
void RegisterAmbienceComponents(GameRegistry& game);

}  // namespace gb
