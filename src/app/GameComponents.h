// Assembles the game: every folder registers its own component classes and mode controllers.
#pragma once

namespace gb {

struct GameRegistry;
/// The platform's classes, then each game folder's, lowest layer first.
void RegisterGame(GameRegistry& game);

}  // namespace gb
