// Registers the component classes of src/menu/ for scene data and scenario scripts.
#pragma once

namespace gb {

struct GameRegistry;
void RegisterMenuComponents(GameRegistry& game);

}  // namespace gb
